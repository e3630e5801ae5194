#pragma once

#include "finance/tax/aruande_failivalik.h"

#include <QDir>
#include <QString>

namespace zq::test {

// A return's file chooser that notes what it was asked and gives back the
// answer the test set.
class TNotedFileChooser final : public zq::tax::TAruandeFailiValik {
public:
    QString FileChooser(const QString& proposedFolder, const QString& proposedName) override {
        ++asked;
        folder = proposedFolder;
        name = proposedName;
        if (!intoFolder.isNull())
            return QDir(intoFolder).filePath(proposedName);
        if (intoProposedFolder)
            return QDir(proposedFolder).filePath(proposedName);
        return answer;
    }

    // The path given back (empty: the user cancelled) ...
    QString answer;
    // ... unless the proposed name is given back in this folder ...
    QString intoFolder;
    // ... or in the folder proposed.
    bool intoProposedFolder = false;

    // What was asked last, and how often.
    QString folder, name;
    int asked = 0;
};

} // namespace zq::test
