#include "game/services/moregames/more_games_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/os/data_dir.h"
#include "engine/os/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/moregames/more_games_manager.h"
#include "game/services/moregames/promo_cache.h"

namespace lh {

void MoreGamesPanel::Update() {
    // Update runs only while the panel is visible, so a gap in the frames means it was hidden
    // and has just been shown again (the first frame counts as a showing too).
    const long frame = World::current().frameCount();
    if (frame != lastUpdateFrame_ + 1) FillTheMoreGamesSpots();
    lastUpdateFrame_ = frame;
}

void MoreGamesPanel::FillTheMoreGamesSpots() {
    const MoreGamesManager* manager = MoreGamesManager::instance.get();
    if (!manager || !manager->HAS_GRABBED_DATA()) {
        Invoke([this] { FillTheMoreGamesSpots(); }, kNotReadyRetrySeconds);
        return;
    }
    for (auto& spot : moreGamesSpots)
        if (GameObject* s = spot.get()) s->SetActive(false);

    const std::vector<GameData>& games = manager->PROMOTABLE_GAMESDATA();
    const std::vector<int> picks =
        PickRandomGameIndices(static_cast<int>(moreGamesSpots.size()), games);
    const size_t n = picks.size();
    for (size_t i = 0; i < n; ++i)
        if (GameObject* s = moreGamesSpots[i].get()) s->SetActive(true);

    for (size_t i = 0; i < n; ++i) {
        GameObject* spot = moreGamesSpots[i].get();
        if (!spot || !spot->activeInHierarchy()) continue;
        const GameData& game = games[static_cast<size_t>(picks[i])];
        const std::string link = game.destinationLink;
        const std::optional<std::string> picture =
            LoadPictureFromFile(DataDir::path() + game.textureFullName);
        if (Button* button = spot->GetComponent<Button>()) {
            button->RemoveAllListeners();
            button->AddListener([self = HandleOf(this), link] {
                if (MoreGamesPanel* panel = self.get()) panel->OnOpenMoreGameBtnClicked(link);
            });
        }
        Image* image = spot->GetComponent<Image>();
        if (picture && image)
            image->SetPicture(*picture);
        else
            spot->SetActive(false);
    }
}

void MoreGamesPanel::OnOpenMoreGameBtnClicked(const std::string& link) { UrlOpener::Open(link); }

std::vector<int> MoreGamesPanel::PickRandomGameIndices(int k, const std::vector<GameData>& games) {
    std::vector<int> picks;
    const int count = static_cast<int>(games.size());
    if (count >= k) {
        while (static_cast<int>(picks.size()) < k) {
            const int r = Random::Range(0, count);
            if (std::find(picks.begin(), picks.end(), r) == picks.end()) picks.push_back(r);
        }
    } else {
        for (int i = 0; i < count; ++i) picks.push_back(i);
    }
    return picks;
}

std::optional<std::string> MoreGamesPanel::LoadPictureFromFile(const std::string& path) {
    // Checked from its first and last bytes, not decoded: the renderer decodes what it draws.
    std::string why;
    if (!promo_cache::IsUsable(path, &why)) {
        Log::Line("PanelMoreGUser: the picture " + path + " cannot be shown: " + why);
        return std::nullopt;
    }
    // The UI draws pictures from their PNG file; the whole image, from its lower-left corner.
    return path;
}

}  // namespace lh
