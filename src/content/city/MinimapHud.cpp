/*
 * Builds the corner minimap and the full-screen map as two views of one route. MinimapSizeManager
 * receives both maps and the buttons that open and close the large one, and its events turn the
 * panning and zooming of the large map on and off. The callbacks hold Refs and test them, so they
 * do nothing once their target is gone.
 */
#include "content/city/MinimapHud.h"
#include "content/Layers.h"
#include "content/hud/HudIcon.h"
#include "content/ui/UiFactory.h"
#include "effects/ImageManipulator.h"
#include "gameplay/HudWidgets.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapSizeManager.h"
#include "platform/minimap/MinimapView.h"

GameObject* BuildMinimapHud(GameObject* canvas, Ref<MinimapRoute> route) {
    GameObject* mini = GameObject::Create("Minimap", canvas);
    mini->layer = Layers::UI;
    // Top right, under the banner row; its buttons in a column at its left,
    // clear of the round map.
    Ui::Place(mini, {1, 1}, {-180, -262}, {300, 300});
    mini->AddComponent<SafeAreaShift>();
    auto* view = mini->AddComponent<MinimapView>();
    view->route = route;
    Ref<MinimapView> viewRef(view);
    // Makes one round button of the column. The rows at -40, -130 and -220 are 90 apart, which
    // leaves 18 between buttons 72 high.
    auto button = [mini](const char* name, const char* icon, float y, std::function<void()> fn) {
        Button* b = Ui::MakeButton(mini, name, "", {0, 1}, {-50, y}, {72, 72}, std::move(fn),
                                   Ui::Palette::Panel);
        b->gameObject()->GetComponent<Image>()->shape = ImageShape::Circle;
        GameObject* i = GameObject::Create("Icon", b->gameObject());
        Ui::Place(i, {0.5f, 0.5f}, {0, 0}, {40, 40});
        auto* hi = i->AddComponent<HudIcon>();
        hi->icon = icon;
        hi->color = Ui::Palette::Text;
        return b;
    };
    Ui::WithKeys(button("ZoomIn", "zoomin", -40,
                        [viewRef] {
                            if (viewRef) viewRef->ZoomIn();
                        }),
                 {"Equals"});
    Ui::WithKeys(button("ZoomOut", "zoomout", -130,
                        [viewRef] {
                            if (viewRef) viewRef->ZoomOut();
                        }),
                 {"Minus"});
    // The click callback is empty because the button is handed to MinimapSizeManager below; the
    // close button works the same way.
    Button* openButton =
        Ui::WithKeys(button("FullMapButton", "map", -220, [] {}), {"M", "PadBack"});
    // The large map hangs on the canvas, not under the corner map, so the two can be shown and
    // hidden separately.
    GameObject* full = Ui::Panel(canvas, "FullMap", Color::Hex(0x0f1b2d, 0.97f));
    GameObject* window = GameObject::Create("MapWindow", full);
    window->layer = Layers::UI;
    auto* windowRect = Ui::Fill(window, 60.f);
    window->AddComponent<RectMask>(); // a zoomed map shows only inside its window
    GameObject* image = GameObject::Create("MapImage", window);
    image->layer = Layers::UI;
    // The image starts exactly as large as its window. The manipulator gets both rects: the window
    // as the mask and the image as the part that moves.
    auto* imageRect = Ui::Fill(image);
    auto* whole = image->AddComponent<MinimapView>();
    whole->route = route;
    whole->wholeMap = true;
    whole->shape = MinimapView::Shape::RoundedRect;
    whole->routeWidth = 7.f;
    Button* close = Ui::MakeButton(
        full, "CloseButton", "X", {1, 1}, {-70, -70}, {90, 90}, [] {}, Ui::Palette::Negative);
    // M and PadBack also belong to the open button, so the same key opens the map and closes it
    // again.
    Ui::WithKeys(close, {"M", "PadBack", "Escape"});

    auto* manipulator = full->AddComponent<ImageManipulator>();
    manipulator->maskImageRectTransform = Ref<RectTransform>(windowRect);
    manipulator->rawImageRectTransform = Ref<RectTransform>(imageRect);
    Ref<ImageManipulator> m(manipulator);

    auto* sizes = canvas->AddComponent<MinimapSizeManager>();
    sizes->miniMap = Ref<GameObject>(mini);
    sizes->fullMap = Ref<GameObject>(full);
    sizes->openButton = Ref<Button>(openButton);
    sizes->closeButton = Ref<Button>(close);
    sizes->onFullMapOpened.AddListener([m] {
        if (!m) return;
        // The untouched placement has to be stored before panning and zooming are enabled, since
        // closing returns the map to it.
        m->StoreInitials();
        m->fullMapMode = true;
    });
    sizes->onFullMapClosed.AddListener([m] {
        if (!m) return;
        // Undoes the pan and zoom, so the next opening stores and shows the whole map again.
        m->RevertToInitialValues();
        m->fullMapMode = false;
    });
    return mini;
}
