/*
 * Builds two views of one address: a small QR code button in the strip and the large dialog it
 * opens on the canvas. The address itself is not set here: the labels start empty and the codes
 * get no content, so the pointers stored in the manager are what lets it fill both views later.
 */
#include "multi/lobby/BrowserPagePanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/RoomQrCode.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {

using engine::GameObject;

void BuildBrowserPage(GameObject& strip, GameObject& canvas, LobbyManager& manager, engine::Rect addressLine) {
    auto dialog = ui::MakeDialog(canvas, "panelBrowserPage", 640);
    ui::Label(dialog.card, "textBrowserPageTitle", {30, 20, 370, 50}, ui::T("browser_join_here"), theme::kHeadingSize,
              theme::kHeader)
        .bold = true;
    GameObject& large = dialog.card.AddChild("imageBrowserQrLarge");
    large.SetRect({30, 80, 400, 440});
    auto& largeCode = large.AddComponent<RoomQrCode>();
    engine::Text& address =
        ui::Label(dialog.card, "textBrowserPageLarge", {10, 530, 440, 90}, "", theme::kHeadingSize, theme::kInk);
    address.bold = true;
    address.minSize = 16;
    // The button handlers copy this pointer, because the local dialog struct is gone once the
    // function returns.
    GameObject* panel = &dialog.panel;
    ui::IconButton(
        dialog.card, "buttonCloseBrowserPage", {400, 14, 46, 46}, "Images/Icons/Close",
        [panel] { panel->SetActive(false); }, theme::kGrey);

    GameObject& small = strip.AddChild("buttonBrowserPage");
    // Placed from the right edge, so the strip needs its size first: a width of 480 puts the
    // button at 416, leaving a margin of 4.
    small.SetRect({strip.rect().w - 64, 4, 60, 60});
    small.AddComponent<engine::Image>(engine::Color{255, 255, 255, 255}, 6);
    small.AddComponent<engine::Button>().AddListener([panel] { panel->SetActive(true); });
    GameObject& code = small.AddChild("imageBrowserQr");
    code.SetRect({0, 0, 60, 60});
    auto& smallCode = code.AddComponent<RoomQrCode>();

    manager.textBrowserPage =
        &ui::Label(strip, "textBrowserPage", addressLine, "", theme::kSmallSize, theme::kInkSoft);
    manager.textBrowserPage->minSize = 10;
    manager.textBrowserPage->wrap = false;
    manager.browserPagePanel = &small;
    manager.browserPageViews = {&smallCode, &largeCode};
    manager.textBrowserPageLarge = &address;
    // Hidden at first, and with it the button that opens the large dialog.
    small.SetActive(false);
}

} // namespace kalova
