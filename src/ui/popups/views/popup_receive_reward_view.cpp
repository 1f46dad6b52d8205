/*
 * Builds the reward window: turning rays, a grid for reward cells and a Collect button that closes
 * the window. The grid starts with one hidden template cell per reward type, and the popup gets
 * these in listCell. A template carries a function that builds another cell of its type under a
 * given parent, so visible cells can be made without the popup knowing how they are put together.
 */
#include "platform/engine/game_object.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/cell_reward.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/views/idle_motion.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/reward_art.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr float kHolderTop = 120;  // under the ribbon
constexpr engine::Vec2 kCellSize{200, 190};
constexpr engine::Vec2 kCellSpacing{24, 15};
constexpr float kIconSize = reward_art::kIconPixels;
constexpr float kAmountFontSize = 52;

// Chooses the picture a cell starts with; a value outside the four cases falls through to the
// gift.
ViewIcon IconOf(RewardType type) {
  switch (type) {
    case RewardType::coin: return ViewIcon::CoinPile;
    case RewardType::powerup: return ViewIcon::Hammer;  // replaced by the reward's own picture
    case RewardType::noads: return ViewIcon::NoAds;
    case RewardType::heart: return ViewIcon::Heart;
  }
  return ViewIcon::Gift;
}

// Builds one reward card of the given type, for the templates and for their copies alike.
CellReward* BuildCell(engine::Transform& holder, RewardType type) {
  auto* card = ui_kit::AddPanel(holder, "CellReward", {.size = kCellSize}, kWell, 36);
  engine::Transform& face = card->transform();
  auto* cell = card->gameObject().AddComponent<CellReward>();
  cell->type = type;
  cell->icon = IconImage(face, "Icon", IconOf(type), {.position = {0, 28}, .size = {kIconSize, kIconSize}});
  // A no-ads reward has no quantity, so its words are set here, in the smaller body size; the
  // other types start with an empty amount.
  const std::string amount = type == RewardType::noads ? "No ads" : "";
  cell->textAmount = Label(face, "TextAmount", {.position = {0, -60}, .size = {kCellSize.x - 24, 64}}, amount,
                           type == RewardType::noads ? kBodyFontSize : kAmountFontSize);
  // Builds a fresh cell instead of cloning this one, so the copy has its own picture, label and
  // makeCopy. Only the type is captured, so the function does not depend on the template staying
  // alive.
  cell->makeCopy = [type](engine::Transform& parent) { return BuildCell(parent, type); };
  return cell;
}

}  // namespace

PopupReceiveReward* BuildPopupReceiveReward(engine::Transform& canvas) {
  Window window = BuildWindow(canvas, "PopupReceiveReward", PopupAnimationType::scale,
                              {.position = {0, 40}, .size = {PopupReceiveReward::kPanelWidth, PopupReceiveReward::kPanelHeightFew}});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupReceiveReward>();
  popup->content = window.panel;

  const int columns = PopupReceiveReward::kMostInOneRow;
  // Room for two full rows, with spacing between cells but not outside them. Three columns, for
  // example, would give 3 * 200 + 2 * 24 = 648 wide, and the height is 2 * 190 + 15 = 395.
  const engine::Vec2 block{columns * kCellSize.x + (columns - 1) * kCellSpacing.x, 2 * kCellSize.y + kCellSpacing.y};
  // Centred on the first row of cells: 120 down to the grid and half a cell, 95, more makes 215
  // below the panel's top. Added before the grid so that the cells are drawn over the rays.
  auto* rays = IconImage(panel, "Rays", ViewIcon::Rays, {.position = {0, -kHolderTop - kCellSize.y / 2}, .size = {520, 520}, .anchor = {0.5f, 1}, .pivot = ui_kit::kCentre});
  rays->gameObject().AddComponent<IdleMotion>()->seconds = 12;
  engine::GameObject& holder = ui_kit::AddNode(panel, "HolderCell",
                                               {.position = {0, -kHolderTop}, .size = block, .anchor = {0.5f, 1}})
                                   ->gameObject();
  auto* grid = holder.AddComponent<engine::ui::GridLayout>();
  grid->setCellSize(kCellSize);
  grid->setSpacing(kCellSpacing);
  grid->setConstraint(engine::ui::GridConstraint::FixedColumnCount, columns);
  // Cells gather at the top centre, so a row that isn't full stays in the middle.
  grid->setChildAlignment({0.5f, 1});
  popup->holderCell = &holder;
  for (RewardType type : {RewardType::coin, RewardType::powerup, RewardType::heart, RewardType::noads}) {
    CellReward* cellTemplate = BuildCell(holder.transform(), type);
    // Templates stay switched off, since they serve as patterns and not as rewards to show.
    cellTemplate->gameObject().SetActive(false);
    popup->listCell.emplace_back(cellTemplate);
  }

  const Titled title = Ribbon(panel, 560, "Reward");
  engine::ui::Button* collect =
      Button(panel, popup_buttons::kCollect, "Collect", {.position = {0, 50}, .size = {440, 150}, .anchor = {0.5f, 0}},
             ButtonStyle::Primary)
          .button;
  OnTapClose(*collect, *window.animation);
  window.animation->transformsPartContent = {title.ribbon};
  return popup;
}

}  // namespace boltbox
