/*
 * Adds a scripted finger drag to the QA commands. One callback checks the arguments and returns an
 * error text or nullopt; the other turns them into a virtual finger's drag and relies on that
 * check having passed.
 */
#include "app/touch_qa.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/number_text.h"
#include "engine/core/qa_commands.h"
#include "engine/ui/virtual_fingers.h"

namespace lh::app {

namespace {
// A drag longer than this is surely a typo in the script.
constexpr double kMaxDragSeconds = 600.0;
}  // namespace

// The registered callback keeps a reference to `fingers`, so `fingers` must outlive any use of the
// command.
void RegisterTouchQaCommands(VirtualFingers& fingers) {
    QaCommands::Register("drag",
                         {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                              // The count comes first because args[4] is read below.
                              if (args.size() != 5) return "drag needs X0 Y0 X1 Y1 SECONDS";
                              for (const std::string& a : args)
                                  if (!ParseFloat(a)) return "drag: '" + a + "' is not a number";
                              const double seconds = *ParseNumber(args[4]);
                              // Both ends are allowed: 0 and 600 pass, 601 is refused. The cast
                              // makes the message read "0..600" rather than "0..600.000000".
                              if (seconds < 0 || seconds > kMaxDragSeconds)
                                  return "drag: SECONDS must be 0.." +
                                         std::to_string(static_cast<int>(kMaxDragSeconds));
                              return std::nullopt;
                          },
                          [&fingers](const std::vector<std::string>& args) {
                              // Dereferences without a check, so a non-numeric argument must
                              // already have been refused above.
                              auto n = [&](int i) { return *ParseFloat(args[i]); };
                              fingers.Drag({n(0), n(1)}, {n(2), n(3)}, *ParseNumber(args[4]));
                          },
                          "drag X0 Y0 X1 Y1 SECONDS"});
}

}  // namespace lh::app
