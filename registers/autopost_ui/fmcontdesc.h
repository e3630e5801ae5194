#pragma once

#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contdesc_store.h"
#include "ui/framework/storagekeeper.h"

#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zq::db {
class QueryDataSet;
}

namespace zq::registers {

// A caption that opens the expression dialog of its edit: drawn as a link
// in the window's font, with a hand cursor; a left click is clicked() while
// someone listens.
class TContLinkLabel : public QLabel {
    Q_OBJECT
public:
    TContLinkLabel(const QString& text, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The editor of one automatic-posting description ("Konteeringu
// kirjeldus"): name and comment, the variable groups with their variables,
// the entry-header settings and the entry-row templates. The window owns the
// description and the storage keeper that says where it came from (a
// ".zqc" file, or a KONT_ID of the central or a company database). One group,
// one variable and one row at a time stand in the controls; edits go back
// into the description only when the shown item is stored (another item is
// chosen, a button pressed, the description saved), and a refused store
// keeps the user on the item being edited.
class TfmContDesc : public QWidget, protected zq::autopost::TContDescRowClient {
    Q_OBJECT
public:
    // The chart-of-accounts kind picker of the program's look-up broker:
    // given the current text, the chosen kind or nothing. Unset: the
    // button beside "Kontoplaani liik:" is off.
    using ChartKindPicker = std::function<QString(QWidget* owner, const QString& current)>;

    explicit TfmContDesc(QWidget* owner = nullptr, ChartKindPicker chartKindPicker = {});
    ~TfmContDesc() override;

    // Clears the description, reads the stream and shows it (read errors
    // propagate).
    void LoadFromStream(QIODevice& stream);
    // Stores every pending edit and writes the description; false (after
    // "Konteeringukirjeldusel peab olema nimi") when the name is blank.
    bool SaveToStream(QIODevice& stream);
    bool SaveToKnownFile();
    bool SaveToFile();
    bool SaveToFileAs();
    // Loads a row of KONTEERINGUD (historyId > 0: of its history); firKood
    // is empty for the central database, the open company's code otherwise.
    bool LoadFromDb(zq::db::QueryDataSet& query, int id, int historyId, const QString& firKood);
    // Writes the description into the existing row of that KONT_ID.
    bool SaveToDb(zq::db::QueryDataSet& query, int id, const QString& firKood);

    void ShowDescription();
    void StoreAll();
    void UpdateCaption();

    zq::autopost::ContDesc& Description() { return *Desc; }
    zq::ui::TStorageKeeper& StorageKeeper() { return Keeper; }
    QString KplaanId() const { return m_kplaanId; }
    void SetKplaanId(const QString& kind);
    bool isDescriptionModified() const { return DescModified; }
    int currentGroup() const { return CurGroup; }
    int currentVariable() const { return CurVar; }
    int currentRow() const { return CurRow; }
    TfmContDesc* ScrollPartner();

    // The row clipboard shared by every description window (null before the
    // first "Kopeeri").
    static zq::autopost::TRowDesc* clipboardRow();

protected:
    // The "Viite otsing" choice "Tee uus" of the MDI window.
    void addViiteOtsingMakeNew();
    void closeEvent(QCloseEvent* event) override;
    bool FormCloseQuery();
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // TContDescRowClient
    void loadDescription(QIODevice& stream, const QString* chartKind) override;
    QString storedName() const override { return Desc->Name; }
    bool saveDescription(QIODevice& stream) override { return SaveToStream(stream); }
    QString descriptionName() const override { return Desc->Name; }
    QString chartKind() const override { return m_kplaanId; }

    std::unique_ptr<zq::autopost::ContDesc> Desc;
    zq::ui::TStorageKeeper Keeper;
    int CurGroup = -1;
    int CurVar = -1;
    int CurRow = -1;
    bool DescModified = false;
    int UpdateLock = 0;
    QString LastVarName;

    // --- header strip ---
    QLineEdit* edContName = nullptr;
    QLineEdit* edLoodud = nullptr;
    QLineEdit* edViimatiSalvestatud = nullptr;
    QPlainTextEdit* mDescription = nullptr;
    QLineEdit* edKPLAAN_ID = nullptr;
    QPushButton* btKPLAAN_ID = nullptr;
    QCheckBox* cbScrollSlave = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // --- "Muutujad" ---
    QListWidget* lbGrupidVar = nullptr;
    QPushButton *btNewGroup = nullptr, *btDelGroup = nullptr, *btGroupUp = nullptr, *btGroupDown = nullptr,
                *btPost = nullptr;
    QLineEdit* edGrupiNimi = nullptr;
    QListWidget* lbVarNames = nullptr;
    QPushButton *btNewVar = nullptr, *btDelVar = nullptr, *btVarUp = nullptr, *btVarDown = nullptr;
    QLineEdit *edVarName = nullptr, *edVarLabel = nullptr;
    QButtonGroup* rgDataType = nullptr;
    QButtonGroup* rgLookupSource = nullptr;
    QCheckBox *cbRequired = nullptr, *cbLookupForced = nullptr, *cbHidden = nullptr;
    QComboBox* lbBaseDate = nullptr;
    QLineEdit *edAkOtsinguKonto = nullptr, *edDefaultValue = nullptr;
    QLineEdit *edCheckExpression = nullptr, *edCheckFailedMess = nullptr;
    QLineEdit *edWarnExpression = nullptr, *edWarnMess = nullptr;
    // --- "Kande päise moodustamine" ---
    QComboBox *lbKandeKuupVar = nullptr, *lbDokKuupVar = nullptr, *lbMakseKuupVar = nullptr;
    QLineEdit* edKandeSelgitus = nullptr;
    QComboBox *lbDokTegNrVar = nullptr, *lbDokTegNimiVar = nullptr, *lbTehingIdVar = nullptr;
    QComboBox *lbPartNimiVar = nullptr, *lbProjektVar = nullptr, *lbValVar = nullptr;
    QButtonGroup *rgPartNimiKasutus = nullptr, *rgProjektiKasutus = nullptr, *rgValKasutus = nullptr;
    QLineEdit *edDefProjekt = nullptr, *edDefVal = nullptr;
    // --- "Kanderidade moodustamine" ---
    QListWidget* lbGupidRead = nullptr;
    QListWidget* lbRowNames = nullptr;
    QPushButton *btAddRow = nullptr, *btDelRow = nullptr, *btRowUp = nullptr, *btRowDown = nullptr;
    QPushButton *btKopeeri = nullptr, *btAseta = nullptr, *btLisaKoopia = nullptr, *btKoopiaLoppu = nullptr;
    QGroupBox* gbViiteOtsing = nullptr;
    QButtonGroup* rgViiteOtsing = nullptr;
    TContLinkLabel *lblMoodustaKui = nullptr, *lblKordaKuni = nullptr, *lblDSumma = nullptr,
                   *lblKSumma = nullptr, *lblDefaultValue = nullptr;

private:
    // Held while the window fills its controls: no change handler marks the
    // description changed meanwhile.
    struct LockUpdates {
        explicit LockUpdates(int& lock)
            : m_lock(lock) {
            ++m_lock;
        }
        ~LockUpdates() { --m_lock; }
        LockUpdates(const LockUpdates&) = delete;
        LockUpdates& operator=(const LockUpdates&) = delete;
        int& m_lock;
    };
    // Selects the line (none for a position outside the list) without
    // telling the list's handlers.
    static void selectLine(QListWidget* list, int row);

    struct RowEdit {
        QLineEdit* edit;
        QString zq::autopost::TRowDesc::*field;
    };

    void buildControls();
    QWidget* buildVariablesPage();
    QWidget* buildHeaderPage();
    QWidget* buildRowsPage();
    QLineEdit* rowEdit(const char* name, QString zq::autopost::TRowDesc::*field);
    QList<QComboBox*> headerCombos() const;
    void connectHandlers();

    void markChanged();
    zq::autopost::ContVarGroup* shownGroup() const;
    // --- groups ---
    void ShowGroup(int position, bool storeFirst);
    void StoreGroup();
    void RefreshGroups();
    void groupClicked(int position);
    void btNewGroupClick();
    void btDelGroupClick();
    void moveGroup(int step);
    // --- variables ---
    void ShowVariable(int position);
    void StoreVariable();
    void RefreshVariables();
    void variableClicked(int position);
    void btNewVarClick();
    void btDelVarClick();
    void moveVariable(int step);
    void edVarNameChange();
    // --- header ---
    void ShowHeader();
    void StoreHeader();
    // --- rows ---
    void ShowRow(int position);
    void StoreRow();
    void RefreshRows();
    void rowClicked(int position);
    void AddRow(int position);
    void btDelRowClick();
    void moveRow(int step);
    void UpdateCopyButtons();
    void btKopeeriClick();
    void PasteRow();
    void btLisaKoopiaClick();
    void btKoopiaLoppuClick();
    // --- the rest ---
    void editExpression(TContLinkLabel* label, QLineEdit* edit, bool marks);
    void edKPLAAN_IDBtnClick();
    void cbScrollSlaveClick(bool on);
    // The partner after it followed this window's group; none when it has
    // no group of that name.
    TfmContDesc* partnerOnSameGroup();
    void followVariable(const QString& name);
    void followRow(const QString& name);

    static void SelectComboText(QComboBox* combo, const QString& value);
    static QString ReadComboText(const QComboBox* combo);

    QString m_kplaanId;
    ChartKindPicker m_chartKindPicker;
    QList<RowEdit> m_rowEdits;
    QPointer<TfmContDesc> m_scrollPartner;
    // Above 0 while the partner window makes this one follow it: this one
    // then does not make the partner follow back.
    int m_following = 0;
    auto followingScope() {
        ++m_following;
        return qScopeGuard([this] { --m_following; });
    }
};

} // namespace zq::registers
