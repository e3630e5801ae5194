#pragma once

#include "warehouse/directdebit/dmotsekorraldused.h"
#include "warehouse/maindata/date_normalizer.h"

#include <QPointer>
#include <QWidget>

namespace zq::ui {
struct TWindowServices;
}

namespace zq::directdebit {

// What the direct-debit windows ask of the program around them: the
// export dialog's form-state file (asked at each run: the preference may
// change) and the completion of a typed date.
class TOtseKorrAknadProgramm : public zq::warehouse::TDateNormalizer {
public:
    virtual QString ExportIniFileName() const = 0;
};

// The direct-debit module's windows in the program: its two dialogs, the
// simple list and Qt's folder dialog, over the main window.
class TOtseKorrAknadQt : public TOtseKorrAknad {
public:
    struct Setup {
        zq::ui::TWindowServices& services;
        QWidget* owner = nullptr;
        // None: no form-state file, the dates as typed.
        const TOtseKorrAknadProgramm* programm = nullptr;
    };
    explicit TOtseKorrAknadQt(Setup setup);

    std::optional<TOkLepImpValik> LepinguteImport(TdmOtseKorraldused& module,
                                                  const QString& kataloog) override;
    std::optional<TOkExpValik> EkspordiParameetrid(const QString& saatmiseNimi, int saatmisViis,
                                                   const QString& kataloog) override;
    bool NaitaNimekirja(zq::db::DataSet& ds, const QString& caption, const QString& saveSection,
                        bool okLubatud) override;
    QString ValiKataloog(const QString& caption) override;

private:
    zq::ui::TWindowServices& m_services;
    QPointer<QWidget> m_owner;
    const TOtseKorrAknadProgramm* m_programm;
};

} // namespace zq::directdebit
