#pragma once
// The settings screen of the menu and the levels: a dimmed backdrop over everything, a card
// with two columns of large rows (look and controls; sound and screen), "Reset to defaults"
// and "Back". Built hidden as the object "SettingsPanel"; SettingsPanel::Open shows it.
namespace lh {

class GameObject;
class SettingsPanel;

SettingsPanel& BuildSettingsPanel(GameObject& canvas);

}  // namespace lh
