#pragma once

#include "assets/data/dmpvakt.h"
#include "assets/data/pvaktiaken.h"
#include "ui/framework/fmmdibaasl.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::assets {

class TdmPohiVarad;
class TdmPohiVaraKaart;
class TPvAktKanne;
class TfmPvAktBaas;

// What an act window asks of the program's main window.
class TPvAktiAknaTeenused {
public:
    virtual ~TPvAktiAknaTeenused() = default;
    // Opens the asset's card at the component (0: none).
    virtual void avaPohivaraKaart(int pvId, int pvKompId) = 0;
    // The act was saved, posted, deleted (removed) or restored.
    virtual void aktMuutus(int aktId, int liik, bool removed, int pvId) = 0;
    // Shows a new window the act window made ("Uus koopia").
    virtual void naitaAken(TfmPvAktBaas* window) = 0;
};

// The modules every act window works with; all outlive it.
struct TPvAktiAknaAlus {
    zq::ui::TWindowServices& services;
    TdmPohiVarad& pohiVarad;
    zq::ledger::TdmZQMainData& zqMainData;
    // None: no card is opened, nobody is told and a copy shows on its own.
    TPvAktiAknaTeenused* teenused = nullptr;
};

// What the window is opened for: an existing act by its id, or a new act of
// the kind with what its maker already knows.
struct TPvAktiAvamine {
    QString pvkKood;
    QDate kuup;
    TdmPohiVaraKaart* kaart = nullptr; // the asset source, or none
    QString tehLiikNimi;
    QString tehLiikKood;
    PvAktiLiik liik = PvAktiLiik::Arvele;
    bool isNew = true;
    int aktId = -1;
};

// The window's hold on its act for the document window's state machine.
class TdmPvAktDok : public zq::ui::TdmLBaasData {
    Q_OBJECT
public:
    TdmPvAktDok(std::unique_ptr<TdmPvAkt> akt, int pvId);
    ~TdmPvAktDok() override;

    int AktId = -1;
    PvAktiLiik AktiLiik = PvAktiLiik::Arvele;
    TdmPvAkt& akt() const { return *m_akt; }

    zq::ui::TLDokState GetState() override;
    bool Open(bool isNew) override;
    bool StartEdit() override;
    bool Save() override;
    bool Cancel() override;
    bool DeleteRestore(bool restore) override;

private:
    std::unique_ptr<TdmPvAkt> m_akt;
    int m_pvId = 0;
};

// The common document window of the fixed-asset acts: the head, the rows
// with the current row's card and the act's attached documents. The four
// kinds differ in caption, shown and read-only fields and a few reactions.
class TfmPvAktBaas : public zq::ui::TfmMDIBaasL, private TPvAllkontoValija {
    Q_OBJECT
public:
    TfmPvAktBaas(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner = nullptr);
    ~TfmPvAktBaas() override;

    void CreateDataModule() override;
    bool LoadDocument(bool isNew) override;
    bool SaveDocument() override;
    bool DeleteOrRestore(bool restore) override;
    void UpdateButtons() override;
    virtual void SetResourceFieldsEditable(bool editable);

    bool ShowsAct(int aktId) const;
    void GotoRow(int rowId);
    // A row for the component; refused when a live row already has it.
    void AddComponentRow(const TPvValikuKomponent& komponent, bool post);
    void UpdateCaption();
    // Makes the window's act the first time after construction; the kind
    // windows call it once their own parts exist.
    void Avada();

    TdmPvAkt& akt() const;
    PvAktiLiik Liik() const { return m_avamine.liik; }
    int CurrentRow() const { return m_currentRow; }

    // --- handlers ------------------------------------------------------------
    void DBEdit5BtnClick(const QString& field);
    void dgPohiVaraKompDblClick();
    void dbnLisaKustutaRidaBeforeAction(bool insert);
    void btAvaPvKaartClick();
    void MasterDataSourceDataChange();
    void tdtDropManusDropFiles(const QStringList& files);
    void btLisaAttdClick();
    void btKustutaAttdDokClick();
    void btAvaAttdClick();
    void btKonteeriClick();

protected:
    // The component pick list of the insert button: the index of the choice,
    // none when cancelled.
    std::optional<int> valiKomponent(const std::vector<TPvValikuKomponent>& komponendid);

    // What the kind shows and lets edit.
    struct Valjad {
        QSet<QString> readOnly;     // beside the always read-only ones
        QSet<QString> hidden;       // row card fields not shown
        QSet<QString> resourceEdit; // resource fields SetResourceFieldsEditable opens
    };
    virtual Valjad valjad() const = 0;
    // The kind's head additions (after the common head fields).
    virtual void lisaPealdised() {}
    // The kind's reaction to a change of the current row.
    virtual void reaVahetus() {}

    // The edits by column name: head and the current row's card.
    QLineEdit* headEdit(const QString& column) const { return m_headEdits.value(column); }
    QLineEdit* rowEdit(const QString& column) const { return m_rowEdits.value(column); }
    // Two grids of fields side by side in the row of columns: the left one
    // and the right one.
    static std::pair<QGridLayout*, QGridLayout*> fieldColumns(QHBoxLayout& columns);
    QLineEdit* addHeadEdit(const QString& column, const QString& caption);
    QCheckBox* addHeadCheck(const QString& column, const QString& caption);
    void setRowLabel(const QString& column, const QString& caption);
    // Shows the edit in the button-face colour when read only.
    static void SetEditReadOnly(QLineEdit* edit, bool readOnly);
    bool editable() const;
    void showHead();
    void showRows();
    void showRowCard();
    void showAttachments();
    // Per-field read-only state of the head and row card beside the kind's.
    void applyReadOnly();
    void setFieldReadOnly(const QString& column, bool readOnly) { m_extraReadOnly[column] = readOnly; }
    TPvAktRida* currentRida() const;
    void notifyChanged(bool removed);

    TPvAktiAknaAlus m_alus;
    TPvAktiAvamine m_avamine;
    QString m_baseCaption;
    QTabWidget* pcRead = nullptr;
    QTableWidget* dgPohiVaraKomp = nullptr;
    QTableWidget* dgManused = nullptr;
    QPushButton* btAvaPvKaart = nullptr;
    QPushButton* btLisaRida = nullptr;
    QPushButton* btKustutaRida = nullptr;
    QPushButton* btVarskendaRida = nullptr;
    QPushButton* btKonteeri = nullptr;
    QComboBox* cbHINDAMISE_MEETOD = nullptr;
    QCheckBox* m_resKuluSisest = nullptr;
    QAction* mnuKonteeri = nullptr;
    QHash<QString, QLabel*> m_marks;
    QHash<QString, QLabel*> m_current;

    void dragEnterEvent(QDragEnterEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildHead();
    void buildRows();
    void buildAttachments();
    void buildFooter();
    void showFooter();
    void showHeadMarks();
    void addLookupButton(QGridLayout* grid, QWidget* parent, const QString& key);
    void headEdited(const QString& column, const QString& text);
    void rowEdited(const QString& column, const QString& text);
    void selectRow(int index);
    QStringList gridColumns() const;
    QString cellText(const TPvAktRida& row, const QString& column) const;
    // The sub-account of a new component chosen on save: picked in the
    // fixed-asset sub-accounts' list until one is chosen or the user keeps
    // the component unlinked (0).
    int valiAllkonto(const TPvAktRida& row) override;
    // Shows again the row's values but the one being typed.
    void showRowValues(const QString& typed);
    // Dates as the window shows and reads them.
    static QString dateText(const QDate& d);
    static QDate dateFromText(const QString& text);

    std::unique_ptr<TPvAktKanne> m_kanne;
    QWidget* panHead = nullptr;
    QWidget* panJalus = nullptr;
    QHash<QString, QLabel*> m_footer;
    QGridLayout* m_headGrid = nullptr;
    QGridLayout* m_rowGrid = nullptr;
    QHash<QString, QLineEdit*> m_headEdits;
    QHash<QString, QLineEdit*> m_rowEdits;
    QHash<QString, QLabel*> m_rowLabels;
    QHash<QString, QCheckBox*> m_headChecks;
    QHash<QString, bool> m_extraReadOnly;
    TPvKehtivad m_kehtivad;
    bool m_resourceEditable = false;
    int m_currentRow = -1;
    bool m_showing = false;
};

} // namespace zq::assets
