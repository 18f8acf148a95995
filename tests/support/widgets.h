#pragma once
// A window's parts as the tests reach them: by the object names the window
// gives them, as a user's tools (and the screenshot helpers) see them.

#include <QObject>
#include <QString>

namespace kelvo::test {

// The child of `parent` named `name`, at any depth; null when there is none.
template <class T>
T* Child(const QObject& parent, const char* name) {
  return parent.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace kelvo::test
