/*
 * Reads ownership and the chosen vehicle again on each update, so the code that buys or chooses a
 * vehicle need not notify the tiles.
 */
#include "driving/StockVehicleTile.h"

#include "driving/CarSelect.h"
#include "driving/DrivingPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

PR_COMPONENT(StockVehicleTile) {
    t.field("index", &StockVehicleTile::index);
    t.field("priceText", &StockVehicleTile::priceText);
    t.field("Price", &StockVehicleTile::Price);
    t.field("chosenMark", &StockVehicleTile::chosenMark);
}

void StockVehicleTile::update() {
    if (pr::ui::Text* price = Price.get()) price->text = CarSelect::isOwned(index) ? kOwnedText : priceText;
    // When CarID goes from 1 to 2, tile 1 hides its mark and tile 2 shows its own on their next
    // updates.
    if (pr::SceneObject* mark = chosenMark.get()) mark->setActive(pr::Prefs::getInt(DrivingPrefs::CarID) == index);
}
