/*
 * Passes deeds from the house's objects to the single taker registered in the world's DeedInbox.
 * Report traces each deed first, then calls the taker and returns its answer, or false when there
 * is no inbox or taker.
 */
#include "game/deeds/deeds.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/trace.h"

namespace lh {

std::string_view DeedName(Deed deed) {
    switch (deed) {
        case Deed::PickedUpBottle: return "PickedUpBottle";
        case Deed::FedBaby: return "FedBaby";
        case Deed::LaidBabyOnDesk: return "LaidBabyOnDesk";
        case Deed::ReachedForDiaper: return "ReachedForDiaper";
        case Deed::PickedUpDiaper: return "PickedUpDiaper";
        case Deed::ChangedDiaper: return "ChangedDiaper";
        case Deed::PutBabyInBed: return "PutBabyInBed";
        case Deed::SwitchedLight: return "SwitchedLight";
        case Deed::ClosedDoor: return "ClosedDoor";
        case Deed::WatchedTV: return "WatchedTV";
        case Deed::PickedUpWand: return "PickedUpWand";
        case Deed::EnteredVolume: return "EnteredVolume";
        case Deed::AskedPause: return "AskedPause";
    }
    return "?";
}

// A new taker replaces the previous one, whoever owned it.
void DeedInbox::SetTaker(const void* owner, Taker taker) {
    owner_ = owner;
    taker_ = std::move(taker);
}

// Only the current owner can clear: if A registers, then B, a late ClearTaker(A) leaves B's taker
// in place.
void DeedInbox::ClearTaker(const void* owner) {
    if (owner_ != owner) return;
    owner_ = nullptr;
    taker_ = nullptr;
}

bool DeedInbox::Report(GameObject& from, Deed deed, int index) {
    DeedInbox* inbox = from.world().GetSystem<DeedInbox>();
    const bool taken = inbox && inbox->HasTaker();
    nlohmann::json rec = {{"deed", std::string(DeedName(deed))}, {"object", from.name()},
                          {"taken", taken}};
    // Other deeds leave the index out of the trace, though the taker still receives it.
    if (deed == Deed::EnteredVolume) rec["index"] = index;
    Trace::Emit("deed", std::move(rec));
    if (!taken) return false;
    // A copy: the taker may clear itself (a win that loads the next scene) while it runs.
    const Taker taker = inbox->taker_;
    return taker({deed, &from, index});
}

}  // namespace lh
