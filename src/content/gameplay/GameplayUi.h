#pragma once
#include "content/ui/UiFactory.h"
#include <functional>
#include <string>
#include <vector>

class GameplayScript;
class PlayerScript;

// Builders of the gameplay scene's user interface. Each creates its objects
// under `canvas` and sets the controller's fields that refer to them.
namespace GameplayUi {
// A picture drawn from shapes (HudIcon), `size` reference pixels square.
GameObject* ShapeIcon(GameObject* parent, const std::string& name, const std::string& icon,
                      Vector2 anchor, Vector2 offset, float size, Color color,
                      Color cutout = Ui::Palette::Panel);
// A round button showing a named icon (drawn from shapes).
Button* IconButton(GameObject* parent, const std::string& name, const std::string& icon,
                   Vector2 anchor, Vector2 offset, float size, std::function<void()> onClick,
                   Color color = Ui::Palette::Panel);
// A hidden full-screen notice with a message and a close button.
GameObject* Notice(GameObject* canvas, const std::string& name, const std::string& message,
                   std::function<void()> onClose);
GameObject* WaitingPanel(GameObject* canvas, const std::string& name);

void BuildDashboard(GameObject* canvas, GameplayScript& gs);
void BuildStartPanel(GameObject* canvas, GameplayScript& gs);
void BuildMissionOverlays(GameObject* canvas, GameplayScript& gs);
void BuildPausePanel(GameObject* canvas, GameplayScript& gs);
void BuildResultScreens(GameObject* canvas, GameplayScript& gs);
// The pedals of the on-screen controls light up whatever presses them.
void DressDrivingControls(GameObject* controls);
// The camera gestures of a level: look around in the cabin by dragging, pinch
// or wheel to zoom the chase camera, and the chase camera's bumper that moves
// it on to its next view at an obstacle.
void BindCameraGestures(GameplayScript& gs, GameObject* controls);
void BuildBusOverlays(GameObject* canvas, const std::vector<Ref<GameObject>>& buses);
} // namespace GameplayUi
