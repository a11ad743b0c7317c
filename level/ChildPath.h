#pragma once
// Menus and HUDs bind their widgets by child position, so a layout keeps
// working whatever its objects are called: {3, 2, 1} is child 1 of child 2
// of child 3. Missing positions give nullptr.
#include "platform/core/SceneObject.h"

#include <initializer_list>

namespace pr::ui {
class Text;
}

pr::SceneObject* childAt(pr::SceneObject* root, std::initializer_list<int> path);

template <class T>
T* componentAt(pr::SceneObject* root, std::initializer_list<int> path) {
    pr::SceneObject* o = childAt(root, path);
    return o ? o->getComponent<T>() : nullptr;
}

// Writes a fixed label into the text widget at the position and returns it.
pr::ui::Text* setLabelAt(pr::SceneObject* root, std::initializer_list<int> path, const char* label);
