#pragma once

#include "core/maindata/attd_files.h"

#include <QString>
#include <QStringList>

namespace zq::test {

// Opens nothing on the desktop: the attachment windows' tests see which
// stored files a window asked to open.
class RecordingOpener : public zq::maindata::TAttdFileOpener {
public:
    bool OpenFile(const QString& path) override {
        opened << path;
        return true;
    }
    QStringList opened;
};

} // namespace zq::test
