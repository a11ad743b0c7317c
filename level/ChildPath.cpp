/*
 * Finds objects by stepping down the tree one child index at a time, and labels text widgets found
 * that way.
 */
#include "level/ChildPath.h"

#include "platform/ui/Text.h"

pr::SceneObject* childAt(pr::SceneObject* root, std::initializer_list<int> path) {
    pr::SceneObject* o = root;
    for (int index : path) {
        // Checked before each step, so a null root is covered too; an empty path returns root
        // itself.
        if (!o || index < 0 || index >= o->childCount()) return nullptr;
        o = o->child(index);
    }
    return o;
}

pr::ui::Text* setLabelAt(pr::SceneObject* root, std::initializer_list<int> path, const char* label) {
    auto* text = componentAt<pr::ui::Text>(root, path);
    if (text) text->text = label;
    return text;
}
