#pragma once

#include "assets/card_ui/pv_kaart_hooks.h"
#include "assets/data/dmpohivarakaart.h"
#include "ui/framework/fmmdibaasl.h"

#include <QDate>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace zq::ui {
class TPvAttdActions;
}

namespace zq::assets {

class TdmPohiVarad;
class TdmPohiVaraKaartDok;
class TPvKaardiManused;

// "Põhivara kaart": one fixed asset with its components, the act history of
// the asset and of the current component, the activity log and the attached
// documents; it edits the asset's classification, posting overrides and
// further data and the components' own columns, and starts the acts of the
// asset. Acts are only started on a saved card, never on top of edits.
class TfmPohiVaraKaart : public zq::ui::TfmMDIBaasL, private TPohiVaraMuutusListener {
    Q_OBJECT
public:
    TfmPohiVaraKaart(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad, TPvKaardiTeenused* teenused,
                     bool isNew, int pvId, QWidget* owner = nullptr);
    ~TfmPohiVaraKaart() override;

    TdmPohiVaraKaart& Kaart() const;
    int PvId() const { return m_pvId; }
    bool ShowsAsset(int pvId) const { return pvId == m_pvId; }
    // Moves to the component and shows its data; nothing for 0.
    void SelectKomponent(int pvKompId);
    // An act of this asset was saved or deleted.
    void RefreshAfterAct(int aktId, int liik);
    void UpdateKomponentTabs();
    void ApplyLihtsustatudVaade();

    // --- the document base -----------------------------------------------
    void RegisterSaveControls() override;
    void CreateDataModule() override;
    bool LoadDocument(bool isNew) override;
    bool StartEdit() override;
    bool SaveDocument() override;
    bool CancelEdit() override;
    bool DeleteOrRestore(bool restore) override;
    void UpdateButtons() override;
    void RefreshData() override;

    // --- handlers ------------------------------------------------------------
    void dbedLookupBtnClick(const QString& column, bool komponent = false);
    // The component's sub-account, or (komponent false) the asset's own.
    void dbedAllKontoBtnClick(bool komponent = true);
    void dgPohiVaraKompDblClick();
    void pgPohiVaraKompChange();
    void pgPvKomplektChange();
    void cbPvAjaluguAmortClick();
    void btAvaPvAktClick();
    void btAvaPvKompAktClick();
    void mnuKoostaAktClick(int liik);
    void cbLihtPohiVKaartClick() { ApplyLihtsustatudVaade(); }
    // The files the attachment store takes become documents of the asset;
    // the others are skipped. The number of documents made. Files dragged
    // out of a mail client come saved under safe names first.
    int tdtDropManusDropFiles(const QStringList& files);
    void btLisaAttdClick();
    void btKustutaAttdDokClick();
    void btAvaAttdClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pohiVaraMuutus(int pvId) override;
    enum class ValiLiik { Tekst, Arv, Kuup, Summa, Lipp };
    // One control of a column of the asset (komponent false) or of the
    // current component.
    struct Vali {
        QString column;
        ValiLiik liik = ValiLiik::Tekst;
        bool komponent = false;
        bool muudetav = false;
        QLineEdit* edit = nullptr;
        QCheckBox* box = nullptr;
        QLabel* label = nullptr;
    };

    TdmPohiVaraKaartDok& dok() const;
    int sisuKoht();
    void buildActButtons();
    void buildUpperPages();
    void buildLowerPages();
    QWidget* fieldPage(QWidget* parent, const char* name, QGridLayout*& grid);
    Vali& addField(QWidget* page, QGridLayout* grid, int row, int col, const QString& caption,
                   const QString& column, ValiLiik liik, bool muudetav, bool komponent = false,
                   const char* lookup = nullptr);
    Vali* field(const QString& column, bool komponent);
    void showAsset();
    void showKomponendid();
    void showKomponent();
    void readEdits();
    void readKomponent();
    void setEditable(bool on);
    int currentKomponent() const;
    void moveKomponent(int row);
    void openAjalugu();
    void openTegevused();
    void openKompAjalugu();
    void openManused();
    zq::ui::TPvAttdActions* manusTegevused();
    void openAkt(QTableWidget* grid);
    void setCaption();

    TdmPohiVarad& m_pohiVarad;
    TPvKaardiTeenused* m_teenused; // none: nothing of the main window is offered
    // What the document windows opened from the card open of their links.
    std::unique_ptr<TPvKaardiManused> m_manusTegevused;
    int m_pvId = 0;
    // Which of the lazily read grids hold their rows.
    bool m_ajaluguOpen = false;
    bool m_tegevusedOpen = false;
    bool m_kompAjaluguOpen = false;
    bool m_komponendidOpen = false;
    int m_kompRow = -1;
    std::vector<Vali> m_fields;

    QPushButton* btLisaKomponent = nullptr;
    QPushButton* btYmberhindlus = nullptr;
    QPushButton* btArveltMaha = nullptr;
    QPushButton* btKoostaAmordiakt = nullptr;
    QMenu* mnuKoostaAkt = nullptr;
    QCheckBox* cbLihtPohiVKaart = nullptr;

    QTabWidget* pgPvKomplekt = nullptr;
    QWidget* tsPohiVaraAndmed = nullptr;
    QWidget* tsKonteerimiseErisused = nullptr;
    QWidget* tsTaiendavad = nullptr;
    QWidget* tsAjalugu = nullptr;
    QWidget* tsTegevused = nullptr;
    QWidget* tsManused = nullptr;
    QLabel* lbSelgitus = nullptr;
    QTableWidget* DBGrid1 = nullptr; // the asset history
    QPushButton* btAvaPvAkt = nullptr;
    QCheckBox* cbPvAjaluguAmort = nullptr;
    QTableWidget* dgTegevused = nullptr;
    QTableWidget* dgManused = nullptr;
    QPushButton* btAvaAttd = nullptr;
    QPushButton* btKustutaAttdDok = nullptr;
    QPushButton* btLisaAttd = nullptr;

    QTabWidget* pgPohiVaraKomp = nullptr;
    QWidget* tsKomponendid = nullptr;
    QWidget* tsKomponendiAndmed = nullptr;
    QWidget* tsKomponendiAjalugu = nullptr;
    QTableWidget* dgPohiVaraKomp = nullptr;
    QWidget* panKokku = nullptr;
    QLabel* lbKompNimi = nullptr;
    QPushButton* btAvaPvKompAkt = nullptr;
    QTableWidget* dgPvKompAjalugu = nullptr;
};

} // namespace zq::assets
