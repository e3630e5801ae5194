#pragma once

#include "core/db/dataset.h"
#include "warehouse/directdebit/dmotsekorraldused.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace zq::test {

// The module's windows as a test scripts them: the import dialog runs the
// given step over the module (hand edits, refreshes) and confirms with the
// given choice or cancels; lists are recorded and closed as told.
class ScriptedOtseKorrAknad : public zq::directdebit::TOtseKorrAknad {
public:
    std::optional<zq::directdebit::TOkLepImpValik> LepinguteImport(zq::directdebit::TdmOtseKorraldused& m,
                                                                   const QString& folder) override {
        ++imports;
        importFolder = folder;
        if (inDialog)
            inDialog(m);
        return importChoice;
    }
    std::optional<zq::directdebit::TOkExpValik> EkspordiParameetrid(const QString& caption, int mode,
                                                                    const QString& folder) override {
        exportCaption = caption;
        exportMode = mode;
        exportFolder = folder;
        return exportChoice;
    }
    bool NaitaNimekirja(zq::db::DataSet& ds, const QString& caption, const QString& section,
                        bool ok) override {
        lists << QStringLiteral("%1 [%2] ok=%3 rows=%4")
                     .arg(caption, section)
                     .arg(int(ok))
                     .arg(ds.recordCount());
        if (onList)
            onList(ds);
        return listAnswer;
    }
    QString ValiKataloog(const QString&) override { return chosenFolder; }

    std::function<void(zq::directdebit::TdmOtseKorraldused&)> inDialog;
    std::optional<zq::directdebit::TOkLepImpValik> importChoice;
    std::optional<zq::directdebit::TOkExpValik> exportChoice;
    std::function<void(zq::db::DataSet&)> onList;
    bool listAnswer = true;
    QString chosenFolder;
    int imports = 0;
    QString importFolder, exportCaption, exportFolder;
    int exportMode = -1;
    QStringList lists;
};

} // namespace zq::test
