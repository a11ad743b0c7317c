/*
 * Builds the achievements list as one overlay: a card with a title count, a row for each entry and
 * a close button. No pointer to the screen is kept; open(), isOpen() and close() find it again by
 * its name. The rows are a snapshot of the entries passed in, so a later change shows only after
 * another open().
 */
#include "platform/services/AchievementsScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pr {

namespace {
// The key for all lookups: the screen must be created under the same name that isOpen() and
// close() search for.
constexpr const char* kName = "Achievements";
constexpr int kRowsPerColumn = 5;
const Color kWhite(1, 1, 1);
const Color kGold(1.0f, 0.78f, 0.2f);
const Color kMuted(0.55f, 0.58f, 0.64f);
} // namespace

SceneObject* AchievementsScreen::open(const std::vector<AchievementEntry>& entries) {
    // Closing first keeps two screens from sharing the name, which would make the lookup
    // ambiguous.
    close();
    SceneObject* screen = OverlayWidgets::screen(kName, Color(0, 0, 0, 0.78f));
    if (!screen) return nullptr;
    SceneObject* card = OverlayWidgets::box(*screen, "Card", {0, 0}, {1640, 960});
    OverlayWidgets::image(*card, "rounded", Color(0.1f, 0.13f, 0.2f, 0.98f), 40);

    // Counted before any row is built because the title needs the total: 3 earned of 8 gives "3 /
    // 8". An empty list gives "0 / 0" and no rows.
    int earned = 0;
    for (const AchievementEntry& e : entries) earned += e.earned ? 1 : 0;
    SceneObject* title = OverlayWidgets::box(*card, "Title", {0, 410}, {1200, 90});
    OverlayWidgets::text(*title, "成就  " + std::to_string(earned) + " / " + std::to_string(entries.size()), 58, kGold);

    SceneObject* list = OverlayWidgets::box(*card, "List", {0, -20}, {1560, 740});
    for (size_t i = 0; i < entries.size(); ++i) addRow(*list, entries[i], static_cast<int>(i));

    // The callback captures nothing and looks the screen up when pressed, so it holds no pointer
    // that could outlive the screen.
    OverlayWidgets::button(*card, "Close", {760, 420}, {96, 96}, "icon:f00d", Color(0.85f, 0.3f, 0.25f),
                           [] { AchievementsScreen::close(); });
    return screen;
}

void AchievementsScreen::addRow(SceneObject& list, const AchievementEntry& entry, int index) {
    // Entries fill the left column downwards, then the right. Index 7 gives column 1 and row 2, so
    // x is 392 and y is 296 - 2 * 148 = 0. Five steps of 148 make up the list's height of 740, and
    // rows 132 high leave gaps of 16.
    const int column = index / kRowsPerColumn, row = index % kRowsPerColumn;
    const Vec2 position{column == 0 ? -392.0f : 392.0f, 296.0f - row * 148.0f};
    SceneObject* rowBox = OverlayWidgets::box(list, "Row" + std::to_string(index), position, {760, 132});
    OverlayWidgets::image(*rowBox, "rounded", entry.earned ? Color(0.24f, 0.2f, 0.1f) : Color(0.16f, 0.19f, 0.26f), 24);

    SceneObject* icon = OverlayWidgets::box(*rowBox, "Icon", {-310, 0}, {84, 84});
    OverlayWidgets::image(*icon, entry.earned ? "icon:f091" : "icon:f023", entry.earned ? kGold : kMuted);

    ui::Text& name = OverlayWidgets::text(*OverlayWidgets::box(*rowBox, "Title", {50, 26}, {600, 56}), entry.title, 38,
                                          entry.earned ? kWhite : Color(0.8f, 0.82f, 0.86f));
    name.alignment = ui::TextAnchor::MiddleLeft;
    ui::Text& how = OverlayWidgets::text(*OverlayWidgets::box(*rowBox, "Description", {50, -28}, {600, 48}),
                                         entry.description, 28, kMuted);
    how.alignment = ui::TextAnchor::MiddleLeft;
    // The tick exists only on earned rows, so a locked row has no "Earned" child to find.
    if (entry.earned) {
        SceneObject* mark = OverlayWidgets::box(*rowBox, "Earned", {330, 0}, {60, 60});
        OverlayWidgets::image(*mark, "icon:f00c", Color(0.4f, 0.85f, 0.45f));
    }
}

bool AchievementsScreen::isOpen() { return OverlayWidgets::find(kName) != nullptr; }

void AchievementsScreen::close() { OverlayWidgets::close(OverlayWidgets::find(kName)); }

} // namespace pr
