#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QMenu;
class QMenuBar;

namespace zq::db {
class DataSet;
}
namespace zq::deals {
class TdmMyygiTehingud;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;
class TLaodokumentCommands;
class TRetseptCommands;

// The consolidated invoices ("Koondarvete koostamine" under "Dokumendid")
// and the deals of a company that runs them as transaction processes (the
// menu "Tehingud": "Otsi", the one deals window, and "Uus" with one item per
// deal type). The deals' module is made when first needed and goes with the
// deals window; a deal's documents open through the stock-document commands
// and take recipes through the recipe commands.
class TTehingudCommands {
public:
    TTehingudCommands(TMainLaduWindow& main, TLaodokumentCommands& laodokumendid, TRetseptCommands& retsept);
    ~TTehingudCommands();
    TTehingudCommands(const TTehingudCommands&) = delete;
    TTehingudCommands& operator=(const TTehingudCommands&) = delete;

    // "Koondarvete koostamine" under "Dokumendid", and "Otsi" and "Uus" at
    // the top of the bar's "Tehingud" when it has one.
    void addDealsCommands(QMenuBar* bar, QMenu* dokumendid);

    void mnuKoondarveteKoostamineClick();
    void mnuTehingudClick();
    // One "Uus <name>" item per row of ds.
    void BuildTehingUusMenu(QMenu* parent, zq::db::DataSet& ds, const QString& idField,
                            const QString& nameField);
    void NewTehingClick(int tehingTId);
    // The new-deal dialog, and the deal's first document in its window.
    void NewTehing(int tehingTId);
    void ShowTehingLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine);
    QWidget* KoondArved() const { return m_koondArved; }
    QWidget* MyygiTehingud() const { return m_fmMyygiTehingud; }

private:
    class Host;
    bool companyOpen(bool withWindows) const;
    zq::deals::TdmMyygiTehingud& myygiTehingud();

    TMainLaduWindow& m_main;
    TLaodokumentCommands& m_laodokumendid;
    TRetseptCommands& m_retsept;
    // The consolidated-invoice window and the deals window with its module
    // (at most one each).
    QPointer<QWidget> m_koondArved, m_fmMyygiTehingud;
    std::unique_ptr<zq::deals::TdmMyygiTehingud> dmMyygiTehingud;
};

} // namespace zq::warehouse::shell
