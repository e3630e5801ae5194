#pragma once

#include <QStringList>

#include <vector>

class QString;
class QWidget;

namespace zq::tax {

// The check list of a declaration's parts before its file is saved: the
// items ticked as given (none ticked is allowed); true when confirmed, then
// ticks hold the user's choice.
bool chooseTickedParts(QWidget* owner, const QString& caption, const QStringList& items,
                       std::vector<bool>& ticks);

} // namespace zq::tax
