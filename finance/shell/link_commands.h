#pragma once

#include "core/ipc/linkchannel.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace zq::finance {

class TfmMain;

// The typed parameters of a link command, by name.
using TLinkParamTypes = QHash<QString, zq::ipc::TLinkParamType>;

// Registers the link command the finance program runs for the object (a
// later registration of the same object replaces the earlier one). The
// channel takes a link only for a registered object whose parameters have
// their types; the program comes to the front before the command runs
// unless bringToFront is off. Answers true, so that a subsystem's file
// registers its command where it stands:
//     [[maybe_unused]] const bool reskontraLink = RegisterLinkCommand(...);
// (the file must be one the program links anyway, e.g. one with its menu
// command).
bool RegisterLinkCommand(const QString& object, std::function<void(TfmMain&, const QStringList& params)> run,
                         TLinkParamTypes params = {}, bool bringToFront = true);

// A report launcher's link command: the program to the front, any filter
// value by name (letters, digits, "_") as text, and the list handed to the
// launcher, which loads it into its dialog instead of the stored values.
bool RegisterReportLinkCommand(const QString& object,
                               std::function<void(TfmMain&, const QStringList* params)> launch);

// The objects registered now, in order.
QStringList RegisteredLinkObjects();

} // namespace zq::finance
