#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace zq::registers {

// Alt+O, in either case: the key that opens a look-up box's full list.
bool isLookupListKey(const QKeyEvent* key);

// Runs open (through the exception guard) when the look-up list key reaches
// box; the key is then used up, every other key goes on to the box's other
// handlers.
void onLookupListKey(QWidget* box, std::function<void()> open);

} // namespace zq::registers
