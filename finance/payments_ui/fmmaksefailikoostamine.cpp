/*
 * Lets the user gather dragged payables as payments, edit them in a grid and save them to files.
 * The two grids sit directly on the data module's in-memory datasets, so the payments live in the
 * module and not in the window. The option boxes and the default value date are copied to the
 * module by loeValikud just before a drop is added or the files are saved, while the own account
 * is written as soon as it is picked. The module reports a changed total through
 * TasudaKokkuMuutus. Drops arrive through one event filter shared by the window, the top panel and
 * both grid viewports.
 */
#include "finance/payments_ui/fmmaksefailikoostamine.h"

#include "core/db/datasetmodel.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/code_names.h"
#include "core/util/date_text.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "finance/payments_ui/payment_grid.h"
#include "finance/payments_ui/picklistcelldelegate.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefailikoostamine.h"
#include "posting/payments/makseformaadid.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/grid_pick_editor.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::payments {

using zq::util::_;

namespace {

// The tick is set before build connects the toggled handlers, so the starting values do not run
// them.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool on) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

QLabel* title(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The payments grid's cell editors: the urgency and the bearer of the bank
// charges are picked by name from their lists (the charges in the order the
// bank forms give them), the value date has the calendar button.
class MaksedDelegate : public TPickListCellDelegate {
public:
    // The grid, model and context are borrowed and must outlive the delegate; pickDate is kept as
    // a copy and called when the date button is pressed.
    MaksedDelegate(QTableView* grid, zq::db::DataSetModel* model, QObject* context,
                   std::function<void(int row, int column)> pickDate)
        : TPickListCellDelegate(grid)
        , m_grid(grid)
        , m_model(model)
        , m_context(context)
        , m_pickDate(std::move(pickDate)) {}

    // The field name decides the editor. A field for which pickList gives names gets a combo,
    // VAARTUSPAEV gets an edit with a button, and the rest fall through to the base editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QString name = fieldName(index);
        const QStringList items = pickList(name);
        if (!items.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cbCell") + name);
            combo->addItems(items);
            return combo;
        }
        if (name == QLatin1String("VAARTUSPAEV")) {
            // The lambda holds copies of the callback, row and column, not the index, because a
            // QModelIndex is meant for immediate use and the button is pressed later.
            const int row = index.row(), column = index.column();
            auto pick = m_pickDate;
            return zq::ui::makeGridPickEditor(parent, name, m_grid, m_context,
                                              [pick, row, column] { pick(row, column); });
        }
        return zq::db::FieldItemDelegate::createEditor(parent, option, index);
    }

    static QStringList pickList(const QString& name) {
        if (name == QLatin1String("MAKSETYYP"))
            return {zq::util::GetMakseKiireolekNimi(1), zq::util::GetMakseKiireolekNimi(2),
                    zq::util::GetMakseKiireolekNimi(3)};
        // The codes are listed 3, 1, 2, so a position in this combo is not its code: position 0 is
        // code 3. For MAKSETYYP above, the position is the code minus one.
        if (name == QLatin1String("MAKSE_PANGAKULUD"))
            return {zq::util::GetKuludeKandjaNimi(3), zq::util::GetKuludeKandjaNimi(1),
                    zq::util::GetKuludeKandjaNimi(2)};
        // An empty list tells createEditor that the field has no fixed choices.
        return {};
    }

private:
    // A column without a field gives an empty name, which matches no list and no date column, so
    // createEditor ends in the base editor.
    QString fieldName(const QModelIndex& index) const {
        const zq::db::Field* f = m_model->fieldAt(index.column());
        return f ? f->fieldName() : QString();
    }
    QTableView* m_grid;
    zq::db::DataSetModel* m_model;
    QObject* m_context;
    std::function<void(int, int)> m_pickDate;
};

// The report window a dragged grid belongs to.
zq::statements::TfmDebKredVolgEtteAru* aruanneOf(QObject* source) {
    // The walk starts at the source itself and climbs the parents, so a drag begun in a nested
    // grid still finds its window. A null source, as in a drag from another program, skips the
    // loop.
    for (QObject* o = source; o; o = o->parent())
        if (auto* r = qobject_cast<zq::statements::TfmDebKredVolgEtteAru*>(o))
            return r;
    return nullptr;
}

} // namespace

// The order matters: build attaches the grids to the module's datasets, so the module comes first,
// and taidaOmaKontod may rebuild the title from m_algPealkiri, so the plain title is stored before
// it.
TfmMakseFailiKoostamine::TfmMakseFailiKoostamine(zq::ui::TWindowServices& services,
                                                 zq::ledger::TdmZQMainData& mainData, QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_main(mainData) {
    setObjectName(QStringLiteral("fmMakseFailiKoostamine"));
    setWindowTitle(_("Maksefaili koostamine"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The cast picks the listener base, which is private and so can be reached from inside this
    // class but not by the module.
    m_dm = std::make_unique<TdmMakseFailiKoostamine>(
        mainData, nullptr, static_cast<TdmMakseFailiKoostamine::TasudaKokkuKuulaja*>(this));
    m_dm->SetViitenumbridEraldi(true);
    build();
    m_algPealkiri = windowTitle();
    m_dm->Caption = m_algPealkiri;
    taidaOmaKontod();
    NaitaTasudaKokku();
}

// m_dm is a member and is destroyed before the QWidget base deletes the child widgets. Detaching
// the models first keeps them from pointing at datasets that are gone.
TfmMakseFailiKoostamine::~TfmMakseFailiKoostamine() {
    for (auto* m : {m_arvedModel, m_partneridModel})
        if (m)
            m->setDataSet(nullptr);
}

void TfmMakseFailiKoostamine::build() {
    // The cast is unchecked and relies on the base window having installed a QVBoxLayout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("panTop"));
    top->setAcceptDrops(true);
    auto* g = new QGridLayout(top);
    g->addWidget(new QLabel(_("Meie pangakonto:"), top), 0, 0);
    dblcbOmaPangaKonto = new QComboBox(top);
    dblcbOmaPangaKonto->setObjectName(QStringLiteral("dblcbOmaPangaKonto"));
    g->addWidget(dblcbOmaPangaKonto, 0, 1);
    g->addWidget(new QLabel(_("Makse väärtuspäev:"), top), 1, 0);
    edMakseVaartusPaev = new zq::db::TEditBtn(top);
    edMakseVaartusPaev->setObjectName(QStringLiteral("edMakseVaartusPaev"));
    edMakseVaartusPaev->setToolTip(
        _("Vaikimisi kasutatav väärtuspäev, konkreetse makse juures saab määrata erineva"));
    g->addWidget(edMakseVaartusPaev, 1, 1);
    btMakseKorrGen = new QPushButton(_("Salvesta"), top);
    btMakseKorrGen->setObjectName(QStringLiteral("btMakseKorrGen"));
    g->addWidget(btMakseKorrGen, 0, 2);
    cbFormaadiValik = new QComboBox(top);
    cbFormaadiValik->setObjectName(QStringLiteral("cbFormaadiValik"));
    cbFormaadiValik->setToolTip(_("Failiformaadi valik"));
    cbFormaadiValik->setEnabled(false);
    g->addWidget(cbFormaadiValik, 1, 2);
    lblTasudaKokku = new QLabel(top);
    lblTasudaKokku->setObjectName(QStringLiteral("lblTasudaKokku"));
    g->addWidget(lblTasudaKokku, 0, 3);
    auto* juhend =
        new QLabel(_("Siia saab lisada makstavaid asju võlgade aruandest hiirega lohistades"), top);
    juhend->setObjectName(QStringLiteral("panJuhend"));
    g->addWidget(juhend, 1, 3);
    // The starting ticks already obey the rules of the toggled handlers below: value dates are
    // derived, different dates are separated, and invoices are not.
    cbMakseKuupVaartusPaevaks =
        checkBox(top, "cbMakseKuupVaartusPaevaks", _("Tuleta väärtuspäev maksekuupäeva(de)st"), true);
    cbMakseVaartusPaevadEraldi =
        checkBox(top, "cbMakseVaartusPaevadEraldi", _("Erinevad maksekuupäevad eraldi maksetena"), true);
    cbArvedEraldi = checkBox(top, "cbArvedEraldi", _("Lisa iga arve eraldi maksena"), false);
    cbViiteNrEraldi = checkBox(top, "cbViiteNrEraldi", _("Viitenumbrid eraldi"), true);
    cbViiteNrEraldi->setToolTip(_("Lisa iga viitenumber eraldi maksena"));
    g->addWidget(cbMakseKuupVaartusPaevaks, 2, 0, 1, 2);
    g->addWidget(cbMakseVaartusPaevadEraldi, 2, 2, 1, 2);
    g->addWidget(cbArvedEraldi, 3, 0, 1, 2);
    g->addWidget(cbViiteNrEraldi, 3, 2, 1, 2);
    outer->addWidget(top);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* yla = new QWidget(splitter);
    auto* ylaL = new QVBoxLayout(yla);
    ylaL->setContentsMargins(0, 0, 0, 0);
    ylaL->addWidget(title(yla, _("Maksed:")));
    // makePaymentGrid also sets the model passed as its last argument, so m_partneridModel can be
    // used from here on, as the delegate below does.
    grPartnerid = makePaymentGrid(yla, "grPartnerid", &m_dm->tamPartnerid(), m_partneridModel);
    ylaL->addWidget(grPartnerid, 1);
    auto* ala = new QWidget(splitter);
    auto* alaL = new QVBoxLayout(ala);
    alaL->setContentsMargins(0, 0, 0, 0);
    alaL->addWidget(title(ala, _("  Arved:")));
    grArved = makePaymentGrid(ala, "grArved", &m_dm->tamArved(), m_arvedModel);
    alaL->addWidget(grArved, 1);
    outer->addWidget(splitter, 1);
    grPartnerid->setItemDelegate(new MaksedDelegate(
        grPartnerid, m_partneridModel, this, [this](int row, int column) { valiVaartuspaev(row, column); }));

    setAcceptDrops(true);
    // A table view receives drag and drop events on its viewport, so the filter is installed there
    // and not on the grids.
    for (QObject* o :
         {static_cast<QObject*>(this), static_cast<QObject*>(top),
          static_cast<QObject*>(grPartnerid->viewport()), static_cast<QObject*>(grArved->viewport())})
        o->installEventFilter(this);

    auto* mnuKustutaMakse = Dokument1->addAction(_("Eemalda valitud makse"));
    mnuKustutaMakse->setObjectName(QStringLiteral("mnuKustutaMakse"));
    auto* mnuKustutaArve = Dokument1->addAction(_("Eemalda valitud arve"));
    mnuKustutaArve->setObjectName(QStringLiteral("mnuKustutaArve"));
    zq::ui::connectGuarded(mnuKustutaMakse, &QAction::triggered, this, [this] { m_dm->KustutaMakse(); });
    zq::ui::connectGuarded(mnuKustutaArve, &QAction::triggered, this, [this] { m_dm->KustutaArve(); });
    zq::ui::connectGuarded(edMakseVaartusPaev, &zq::db::TEditBtn::btnClick, this, [this] {
        // Cancelling the calendar gives no date, and the text stays as it was.
        if (const std::optional<QDate> date =
                zq::ui::TdlgCalendar::pickDate(this, paevAlates(edMakseVaartusPaev->text())))
            edMakseVaartusPaev->setText(zq::util::DateText(*date));
    });
    zq::ui::connectGuarded(btMakseKorrGen, &QPushButton::clicked, this, [this] { btMakseKorrGenClick(); });
    zq::ui::connectGuarded(dblcbOmaPangaKonto, &QComboBox::activated, this,
                           [this](int) { dblcbOmaPangaKontoClick(); });
    // The options act on later drops only.
    zq::ui::connectGuarded(cbArvedEraldi, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbMakseVaartusPaevadEraldi->setChecked(false);
    });
    // Separate value dates need derived dates and exclude separate invoices. setChecked emits
    // toggled again, but the chain ends by itself: ticking this box clears cbArvedEraldi, whose
    // handler ignores being switched off, and ticks cbMakseKuupVaartusPaevaks, whose handler
    // ignores being switched on.
    zq::ui::connectGuarded(cbMakseVaartusPaevadEraldi, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            cbArvedEraldi->setChecked(false);
            cbMakseKuupVaartusPaevaks->setChecked(true);
        }
    });
    zq::ui::connectGuarded(cbMakseKuupVaartusPaevaks, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            cbMakseVaartusPaevadEraldi->setChecked(false);
    });
}

// Gives the calendar its starting day. Empty text and text that does not parse after normalizing
// both fall back to today.
QDateTime TfmMakseFailiKoostamine::paevAlates(const QString& text) const {
    const QString t = text.trimmed();
    return (t.isEmpty() ? std::nullopt : zq::util::TryParseDateText(m_main.NormalizeDateText(t)))
        .value_or(QDate::currentDate())
        .startOfDay();
}

// A payment's own value date from the calendar, starting from the one it has
// or else the default value date.
void TfmMakseFailiKoostamine::valiVaartuspaev(int row, int column) {
    // Row and column were stored when the editor was opened, so they are checked against the model
    // again before use.
    const QModelIndex index = m_partneridModel->index(row, column);
    if (!index.isValid())
        return;
    const QVariant own = m_partneridModel->data(index, zq::db::DataSetModel::ValueRole);
    // An empty cell gives an invalid QDate, and the calendar then starts from the default edit.
    const QDateTime start =
        own.toDate().isValid() ? own.toDate().startOfDay() : paevAlates(edMakseVaartusPaev->text());
    if (const std::optional<QDate> date = zq::ui::TdlgCalendar::pickDate(this, start)) {
        // The row is committed right after the value is set, so the picked date does not remain a
        // pending edit.
        m_partneridModel->setData(index, QVariant(*date));
        m_partneridModel->commitCurrentRow();
    }
}

// The own accounts as "number, bank", the one main account (or the only
// account) chosen as if the user had picked it.
void TfmMakseFailiKoostamine::taidaOmaKontod() {
    const int eelvalitud = m_dm->EelvalitudOmaKonto();
    zq::db::QueryDataSet& k = m_dm->quFirPangaKontodLU();
    dblcbOmaPangaKonto->clear();
    for (k.first(); !k.eof(); k.next()) {
        // An account with a blank number is shown by its IBAN.
        QString nr = k.value(QStringLiteral("PKONTO_NR")).toString();
        if (nr.trimmed().isEmpty())
            nr = k.value(QStringLiteral("IBAN")).toString();
        // The account id is kept as item data; the preselection and the click handler identify the
        // account by it and not by the shown text.
        dblcbOmaPangaKonto->addItem(nr + QStringLiteral(", ") +
                                        k.value(QStringLiteral("PANGA_NIMI")).toString(),
                                    k.value(QStringLiteral("PKONTO_ID")));
    }
    // With no preselected account the index is -1. findData also gives -1 for an id missing from
    // the list, so the combo then shows no choice either.
    dblcbOmaPangaKonto->setCurrentIndex(eelvalitud ? dblcbOmaPangaKonto->findData(eelvalitud) : -1);
    // Setting the index in code does not emit activated, so the handler is called directly.
    // Without this the module would not learn the account and the format list would stay empty.
    if (eelvalitud)
        dblcbOmaPangaKontoClick();
}

// Passes the account to the module before asking it for the bank code, then refills the formats
// for that bank. The title is built from m_algPealkiri each time, so account names do not pile up
// in it.
void TfmMakseFailiKoostamine::dblcbOmaPangaKontoClick() {
    m_dm->OmaPKontoId =
        dblcbOmaPangaKonto->currentIndex() < 0 ? 0 : dblcbOmaPangaKonto->currentData().toInt();
    int pangaKood = 0;
    cbFormaadiValik->clear();
    if (m_dm->GetOmaPangaKonto(pangaKood) == 0) {
        setWindowTitle(m_algPealkiri);
    } else {
        QStringList formaadid;
        if (GetMakseFailiFormaadid(&formaadid, pangaKood)) {
            cbFormaadiValik->addItems(formaadid);
            cbFormaadiValik->setCurrentIndex(0);
        }
        setWindowTitle(m_algPealkiri + QStringLiteral(": ") + dblcbOmaPangaKonto->currentText());
    }
    // With one format or none there is nothing to choose, so the box is enabled from two formats
    // up; a single format is still selected.
    cbFormaadiValik->setEnabled(cbFormaadiValik->count() > 1);
}

// This option has no box in the window, so loeValikud does not overwrite what is set here.
void TfmMakseFailiKoostamine::SetLepingudEraldi(bool on) {
    m_dm->LepingudEraldi = on;
}

// Both the box and the module are set, because loeValikud later copies the box: a value given to
// the module alone would be lost at the next drop or save.
void TfmMakseFailiKoostamine::SetViitenumbridEraldi(bool on) {
    cbViiteNrEraldi->setChecked(on);
    m_dm->SetViitenumbridEraldi(on);
}

bool TfmMakseFailiKoostamine::GetViitenumbridEraldi() const {
    return cbViiteNrEraldi->isChecked();
}

// The toggled handlers do not write to the module, so a new option box needs its own line here to
// have an effect.
void TfmMakseFailiKoostamine::loeValikud() {
    m_dm->ArvedEraldi = cbArvedEraldi->isChecked();
    m_dm->TuletaVaartusPaev = cbMakseKuupVaartusPaevaks->isChecked();
    m_dm->VaartusPaevadEraldi = cbMakseVaartusPaevadEraldi->isChecked();
    m_dm->SetViitenumbridEraldi(cbViiteNrEraldi->isChecked());
    m_dm->VaartusPaevTekst = edMakseVaartusPaev->text();
}

// DragRead fills the two datasets and the whole-partner flag. The invoices are required, while
// partnerid may stay null and is passed on as a pointer. Options are read after these checks, so a
// refused drop leaves the module as it was.
bool TfmMakseFailiKoostamine::grPartneridDragDrop(QObject* source) {
    auto* aruanne = aruanneOf(source);
    zq::db::DataSet* partnerid = nullptr;
    zq::db::DataSet* arved = nullptr;
    bool koguPartner = false;
    if (!aruanne || !aruanne->DragRead(source, partnerid, arved, koguPartner) || !arved)
        return false;
    loeValikud();
    m_dm->LisaArvedAruandest(partnerid, *arved, koguPartner);
    return true;
}

void TfmMakseFailiKoostamine::btMakseKorrGenClick() {
    loeValikud();
    // The format goes to the module as its position in the list. With an empty list currentIndex
    // is -1, and 0 is passed instead.
    m_dm->Salvesta(cbFormaadiValik->currentIndex() < 0 ? 0 : cbFormaadiValik->currentIndex());
}

void TfmMakseFailiKoostamine::NaitaTasudaKokku() {
    lblTasudaKokku->setText(_("Tasuda kokku: ") +
                            zq::db::formatNumber(QStringLiteral("#,##0.00"), m_dm->TasudaKokku()));
}

QString TfmMakseFailiKoostamine::GetIniFileName() {
    return m_main.GetFirmaIniFileName();
}

// The text values match the ticks given in build. cbViiteNrEraldi is not registered; it starts
// ticked and can be changed through SetViitenumbridEraldi.
void TfmMakseFailiKoostamine::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->AddComponent(cbMakseKuupVaartusPaevaks, {}, QStringLiteral("true"));
    SaveList->AddComponent(cbMakseVaartusPaevadEraldi, {}, QStringLiteral("true"));
    SaveList->AddComponent(cbArvedEraldi, {}, QStringLiteral("false"));
}

// Handles the three drag events itself and leaves the rest to the base. It returns true for
// refused drags as well, so the watched widget's own drag handling does not run.
bool TfmMakseFailiKoostamine::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return TfmMDIBaas::eventFilter(watched, event);
    // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast serves all
    // three types.
    auto* drop = static_cast<QDropEvent*>(event);
    if (!aruanneOf(drop->source())) {
        drop->ignore();
        return true;
    }
    // Enter and move must be accepted too, or Qt would not deliver the drop. The data itself is
    // read at the drop alone.
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        zq::ui::runGuarded([&] { grPartneridDragDrop(drop->source()); });
    return true;
}

} // namespace zq::payments
