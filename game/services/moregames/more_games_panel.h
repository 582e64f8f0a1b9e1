#pragma once
// Sits on the more-games panel: each time the panel becomes visible it draws promoted games at
// random, puts their cached images on `moreGamesSpots` (each spot carries a Button and an
// Image) and makes a tap on a spot open that game's destination link. Spots without a game, or
// whose cached image cannot be read, are hidden. Closing the panel is the scene's business.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/services/moregames/games_data.h"

namespace lh {

class MoreGamesPanel : public Component {
public:
    static constexpr float kNotReadyRetrySeconds = 2.0f;

    std::vector<Handle<GameObject>> moreGamesSpots;

    // Runs by itself on every showing of the panel.
    void FillTheMoreGamesSpots();
    void OnOpenMoreGameBtnClicked(const std::string& link);

    // k distinct indices into `games` drawn at random, or all of them in catalogue order when
    // there are fewer than k.
    static std::vector<int> PickRandomGameIndices(int k, const std::vector<GameData>& games);
    // The path of a picture the UI can draw when the file holds a decodable image, else nothing.
    static std::optional<std::string> LoadPictureFromFile(const std::string& path);

    void Update() override;

private:
    long lastUpdateFrame_ = -2;
};

}  // namespace lh
