// The cash-document window: its panels laid out by the type's screen form,
// the binding to the engine's record, the enabled rules of its commands by
// state, the commands themselves and the closing.
#include "warehouse/sales_ui/fmrdokmdi.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/tags.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lbaasdata.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/docengine/documentengine.h"
#include "warehouse/sales/dmrdokdesktop.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogQuestion;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

using zq::ui::TLDokState;

namespace zq::sales {

namespace {

// Fixed heights in pixels. applyLayout gives each shown panel kPanelHeight and a hidden one 0; the
// header takes kHeaderWithDate once a date field shows and kPanelHeight when it holds the number
// alone.
constexpr int kPanelHeight = 28;
constexpr int kHeaderWithDate = 53;

// A type without a screen form of its own shows the built-in cash layout.
void ensureScreenForm(zq::posting::RDokFullDesc& description) {
    // The form is taken by reference, so the defaults are written into the caller's description
    // and stay there for later windows of the same type. A form that already has controls is left
    // untouched, which makes repeated calls harmless.
    zq::ui::RDokForm& form = description.screenForm();
    if (form.Controls().Count() == 0)
        zq::ui::RDokForm::FillDefaults(form);
}

// The frame is created without a parent; adding it to the layout gives it one, and with it an
// owner. The row layout made here is the one that edit, label and pickButton reach through
// frame->layout(), so those helpers work only on frames that have a layout of their own.
QFrame* panel(QVBoxLayout* into, const char* name) {
    auto* frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    into->addWidget(frame);
    return frame;
}

// A width of 0 leaves the edit free to stretch with the row, as edSelgitus does; a positive width
// fixes it in pixels.
QLineEdit* edit(QFrame* frame, const char* name, int width = 0) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    if (width > 0)
        e->setFixedWidth(width);
    frame->layout()->addWidget(e);
    return e;
}

// The object name matters for labels that have no member pointer: bindFields finds them again by
// that name. A caption that is never looked up or changed can go without one.
QLabel* label(QFrame* frame, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text);
    if (name)
        l->setObjectName(QLatin1String(name));
    frame->layout()->addWidget(l);
    return l;
}

QPushButton* pickButton(QFrame* frame, const char* name) {
    auto* b = new QPushButton(QStringLiteral("..."));
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(24);
    frame->layout()->addWidget(b);
    return b;
}

} // namespace

// The services and the description are kept as references, so both must outlive the window. The
// steps below depend on their order: the screen form must be filled before it is read, the
// controls must exist before they are bound, and the engine must be attached before applyLayout
// expands the title from its record. The constructor does not set the enabled rules; NewDocument
// and OpenDocument call UpdateButtons afterwards, and code that constructs a window directly has
// to do the same.
TfmRDokMDI::TfmRDokMDI(TRDokWindowServices& services, QWidget* owner, std::shared_ptr<TdmRDokDesktop> engine,
                       zq::posting::RDokFullDesc& description)
    : TfmMDIBaas(services.window, owner)
    , m_services(services)
    , m_desc(description) {
    setObjectName(QStringLiteral("fmRDokMDI"));
    // Closing does not delete the object, so the owner, or whoever holds the pointer, decides when
    // it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_source = std::make_unique<zq::db::DataSource>(this);
    m_controls = std::make_unique<zq::db::DataControls>(this);
    ensureScreenForm(description);
    buildPanels();
    buildMenu();
    bindFields();
    SetEngine(std::move(engine));
    applyLayout();
}

// After a normal close FormClose has already let the engine go and nothing is left to do. A window
// destroyed without closing detaches here, while the source still exists, but pending edits are
// neither posted nor committed on this path.
TfmRDokMDI::~TfmRDokMDI() {
    if (m_engine)
        SetEngine(nullptr);
}

TfmRDokMDI* TfmRDokMDI::NewDocument(TRDokWindowServices& services, zq::posting::RDokFullDesc& description,
                                    QWidget* owner) {
    // The form is filled before the engine sees the description, because SelectTehLiik runs ahead
    // of the window's constructor, which would otherwise be the first to fill it.
    ensureScreenForm(description);
    auto engine = std::make_shared<TdmRDokDesktop>(services.dmZQMainData, services.dmOtsija);
    engine->SelectTehLiik(description);
    // CreateDok reports success with a value above 0, so both 0 and negative results count as a
    // refusal. No window has been built by then, and the engine is freed when its only shared
    // pointer goes out of scope.
    if (engine->CreateDok(0) <= 0) {
        getUserDialogs().ShowMessage(MessageKind::Error, _("Uut dokumenti ei saanud luua"), _("Viga"));
        return nullptr;
    }
    auto* window = new TfmRDokMDI(services, owner, engine, description);
    window->UpdateButtons();
    return window;
}

TfmRDokMDI* TfmRDokMDI::OpenDocument(TRDokWindowServices& services, zq::posting::RDokFullDesc& description,
                                     int id, QWidget* owner) {
    ensureScreenForm(description);
    auto engine = std::make_shared<TdmRDokDesktop>(services.dmZQMainData, services.dmOtsija);
    engine->SelectTehLiik(description);
    // The convention is the reverse of CreateDok's: 0 is success and anything else a failure.
    // Nothing is shown here; the caller learns of it from the null result alone.
    if (engine->OpenDok(id) != 0)
        return nullptr;
    auto* window = new TfmRDokMDI(services, owner, engine, description);
    window->UpdateButtons();
    return window;
}

// --- layout --------------------------------------------------------------------------

void TfmRDokMDI::buildPanels() {
    // The document window's own layout holds its menu bar.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The cast is unchecked, so the base window must have installed a QVBoxLayout before this
    // runs. Panels are stacked in the order they are added, and with zero spacing a hidden panel
    // leaves no gap.
    column->setSpacing(0);

    pnHeader = panel(column, "pnHeader");
    label(pnHeader, _("Dokumendi number:"));
    // Created empty, since the text comes from the bound DOK_NR.
    lbDokNr = label(pnHeader, QString(), "lbDokNr");
    QFont bold = lbDokNr->font();
    bold.setBold(true);
    lbDokNr->setFont(bold);
    edDokKuup = edit(pnHeader, "edDokKuup", 90);
    edMaksustamisKuup = edit(pnHeader, "edMaksustamisKuup", 90);

    pnPartner = panel(column, "pnPartner");
    lbPartner = label(pnPartner, _("Partner"), "lbPartner");
    edPartId = edit(pnPartner, "edPartId", 80);
    btPartner = pickButton(pnPartner, "btPartner");
    // The two labels after the picker show the partner's code and name from the record. They have
    // no members, so the names given here must match those bindFields looks up.
    label(pnPartner, QString(), "lbPartKood");
    label(pnPartner, QString(), "lbPartNimi");

    pnLahteKassa = panel(column, "pnLahteKassa");
    lbLahteKassa = label(pnLahteKassa, _("Lähtekassa"), "lbLahteKassa");
    edLahteKassa = edit(pnLahteKassa, "edLahteKassa", 80);
    btLahteKassa = pickButton(pnLahteKassa, "btLahteKassa");
    label(pnLahteKassa, QString(), "lbLahteKassaNimi");

    pnSihtKassa = panel(column, "pnSihtKassa");
    lbSihtKassa = label(pnSihtKassa, _("Sihtkassa"), "lbSihtKassa");
    edSihtKassa = edit(pnSihtKassa, "edSihtKassa", 80);
    btSihtKassa = pickButton(pnSihtKassa, "btSihtKassa");
    label(pnSihtKassa, QString(), "lbSihtKassaNimi");

    pnSumma = panel(column, "pnSumma");
    lbSumma = label(pnSumma, _("Summa"), "lbSumma");
    edSumma = edit(pnSumma, "edSumma", 120);
    edValKood = edit(pnSumma, "edValKood", 50);
    btValuuta = pickButton(pnSumma, "btValuuta");
    label(pnSumma, QString(), "lbValNimi");

    pnSelgitus = panel(column, "pnSelgitus");
    label(pnSelgitus, _("Selgitus"), "lbSelgitus");
    edSelgitus = edit(pnSelgitus, "edSelgitus");

    pnViide = panel(column, "pnViide");
    label(pnViide, _("Viitenumber"), "lbViitenumber");
    edViitenumber = edit(pnViide, "edViitenumber", 160);
    label(pnViide, QString(), "lbKrediteeritud");

    pnControl = new QFrame;
    pnControl->setObjectName(QStringLiteral("pnControl"));
    auto* grid = new QGridLayout(pnControl);
    // Puts a caption at the given column and its value label in the next one, returning the value
    // label for binding. Callers therefore start at column 0 or 2: stamp(..., 0, 2) fills columns
    // 2 and 3 of row 0, giving a grid four columns wide.
    const auto stamp = [&](const QString& caption, int row, int col) {
        grid->addWidget(new QLabel(caption), row, col);
        auto* value = new QLabel;
        grid->addWidget(value, row, col + 1);
        return value;
    };
    lbMade = stamp(_("Koostatud:"), 0, 0);
    lbMadeBy = stamp(_("Koostaja:"), 0, 2);
    lbDeleted = stamp(_("Kustutatud:"), 1, 0);
    lbDeletedBy = stamp(_("Kustutaja:"), 1, 2);
    lbStateStr = stamp(_("Seisund:"), 2, 0);
    lbVersioon = stamp(_("Versioon:"), 2, 2);
    auto* buttons = new QHBoxLayout;
    btSobib = new QPushButton(_("&Sobib"));
    btTyhista = new QPushButton(_("&Tühista"));
    btMuuda = new QPushButton(_("&Muuda"));
    btSobib->setObjectName(QStringLiteral("btSobib"));
    btTyhista->setObjectName(QStringLiteral("btTyhista"));
    btMuuda->setObjectName(QStringLiteral("btMuuda"));
    for (QPushButton* b : {btSobib, btTyhista, btMuuda})
        buttons->addWidget(b);
    // The buttons take the row below the three stamp rows and span all four columns.
    grid->addLayout(buttons, 3, 0, 1, 4);
    column->addWidget(pnControl);
    column->addStretch();

    // The slots are connected through connectGuarded because the engine calls behind them can end
    // in an exception, as btTyhistaClick's own throw does, and an exception must not escape into
    // Qt's event loop.
    zq::ui::connectGuarded(btSobib, &QPushButton::clicked, this, &TfmRDokMDI::btSobibClick);
    zq::ui::connectGuarded(btTyhista, &QPushButton::clicked, this, &TfmRDokMDI::btTyhistaClick);
    zq::ui::connectGuarded(btMuuda, &QPushButton::clicked, this, &TfmRDokMDI::btMuudaClick);
    // Ties each picker button to its edit and to the field it fills. PickClick maps the same field
    // names back to the edits, so a new row here needs a matching branch there.
    const struct {
        QPushButton* button;
        QLineEdit* edit;
        const char* field;
    } pickers[] = {{btPartner, edPartId, "PART_ID"},
                   {btLahteKassa, edLahteKassa, "LAHTE_KASSA"},
                   {btSihtKassa, edSihtKassa, "SIHT_KASSA"},
                   {btValuuta, edValKood, "VAL_KOOD"}};
    for (const auto& p : pickers) {
        const QString field = QLatin1String(p.field);
        // The field name is captured by value because the table and the loop variable are gone by
        // the time the button is clicked.
        zq::ui::connectGuarded(p.button, &QPushButton::clicked, this, [this, field] { PickClick(field); });
        // This property is how eventFilter recognises an edit with a picker and learns which field
        // to pick for; edits without it are passed over.
        p.edit->setProperty("zqPickField", field);
        p.edit->installEventFilter(this);
    }
}

void TfmRDokMDI::buildMenu() {
    // The inherited entry may be absent, so it is tested before it is hidden.
    if (Vrskenda1)
        Vrskenda1->setVisible(false);
    Dokument1->addSeparator();
    miKustuta = Dokument1->addAction(_("Kustuta"));
    miKustuta->setObjectName(QStringLiteral("miKustuta"));
    // The menu entries run the same handlers as the buttons, and UpdateButtons copies the buttons'
    // enabled state to them, so both routes obey one rule.
    miSobib = Dokument1->addAction(_("Sobib"));
    miMuuda = Dokument1->addAction(_("Muuda"));
    miTyhista = Dokument1->addAction(_("Tühista"));
    miKannaReskontrasse = Dokument1->addAction(QStringLiteral("KANNA RESKONTRASSE"));
    miKannaReskontrasse->setObjectName(QStringLiteral("miKannaReskontrasse"));
    // Hidden from the start; UpdateButtons shows it once the state and the company allow it.
    miKannaReskontrasse->setVisible(false);
    miAvaAlusdokument = Dokument1->addAction(_("Ava alusdokument"));
    zq::ui::connectGuarded(miKustuta, &QAction::triggered, this, &TfmRDokMDI::KustutaClick);
    zq::ui::connectGuarded(miSobib, &QAction::triggered, this, &TfmRDokMDI::btSobibClick);
    zq::ui::connectGuarded(miMuuda, &QAction::triggered, this, &TfmRDokMDI::btMuudaClick);
    zq::ui::connectGuarded(miTyhista, &QAction::triggered, this, &TfmRDokMDI::btTyhistaClick);
    zq::ui::connectGuarded(miAvaAlusdokument, &QAction::triggered, this, &TfmRDokMDI::AvaAlusdokumentClick);
    zq::ui::connectGuarded(miKannaReskontrasse, &QAction::triggered, this,
                           &TfmRDokMDI::KannaReskontrasseClick);
}

// Each field's control entry of the screen form gives its caption, whether
// it shows and whether it may be typed into; a panel without a shown field
// is hidden.
void TfmRDokMDI::applyLayout() {
    zq::ui::RDokForm& form = m_desc.screenForm();
    // The lookup gives null for a field the screen form does not list, and both helpers below
    // treat that the same as an entry marked invisible.
    const auto entry = [&](const char* name) { return form.findControl(QLatin1String(name)); };
    const auto shown = [&](const char* name) {
        const zq::ui::TFormControlDesc* c = entry(name);
        return c && c->visible;
    };
    // Applies one form entry to its control, picker button and caption label; the last two may be
    // null. A caption in the form replaces the built-in one, while an empty one leaves the
    // built-in text standing. The button shows only when the field is both visible and enabled, so
    // a field that is displayed but locked has no picker beside it.
    const auto apply = [&](const char* name, QWidget* control, QPushButton* button, QLabel* caption) {
        const zq::ui::TFormControlDesc* c = entry(name);
        const bool visible = c && c->visible;
        control->setVisible(visible);
        if (caption && c && !c->caption.isEmpty())
            caption->setText(c->caption);
        // The form's permission is only recorded here. UpdateButtons combines it with the
        // document's state, and a property that was never set reads as false, so applyLayout must
        // come before UpdateButtons or the edits would all be read-only.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setProperty("zqFormEnabled", visible && c->enabled);
        if (button)
            button->setVisible(visible && c->enabled);
    };
    apply("DOK_KUUP", edDokKuup, nullptr, nullptr);
    apply("MAKSUSTAMIS_KUUP", edMaksustamisKuup, nullptr, nullptr);
    apply("PART_ID", edPartId, btPartner, lbPartner);
    apply("LAHTE_KASSA", edLahteKassa, btLahteKassa, lbLahteKassa);
    apply("SIHT_KASSA", edSihtKassa, btSihtKassa, lbSihtKassa);
    apply("SUMMA", edSumma, nullptr, lbSumma);
    apply("VAL_KOOD", edValKood, btValuuta, nullptr);
    apply("SELGITUS", edSelgitus, nullptr, nullptr);
    apply("VIITENUMBER", edViitenumber, nullptr, nullptr);
    const bool date = shown("DOK_KUUP") || shown("MAKSUSTAMIS_KUUP");
    // A date field takes precedence over the number: either date gives 53, the number alone 28,
    // and none of the three 0, which also hides the header.
    const int header = date ? kHeaderWithDate : (shown("DOK_NR") ? kPanelHeight : 0);
    pnHeader->setVisible(header > 0);
    pnHeader->setFixedHeight(header);
    // A panel holding two fields stays as long as either is shown: the sum panel remains for a
    // currency alone, and the reference panel for KREDITEERITUD_ID, which is a label and so has no
    // apply call above.
    const struct {
        QFrame* frame;
        bool visible;
    } panels[] = {
        {pnPartner, shown("PART_ID")},      {pnLahteKassa, shown("LAHTE_KASSA")},
        {pnSihtKassa, shown("SIHT_KASSA")}, {pnSumma, shown("SUMMA") || shown("VAL_KOOD")},
        {pnSelgitus, shown("SELGITUS")},    {pnViide, shown("VIITENUMBER") || shown("KREDITEERITUD_ID")}};
    // Adds up the header and the shown panels. A form with a date, a partner and a sum gives 53 +
    // 28 + 28 = 109, and the window is then made 109 + 140 = 249 pixels high, the 140 being left
    // for everything outside these panels.
    int height = header;
    for (const auto& p : panels) {
        p.frame->setVisible(p.visible);
        p.frame->setFixedHeight(p.visible ? kPanelHeight : 0);
        height += p.visible ? kPanelHeight : 0;
    }
    setWindowTitle(expandCaption());
    resize(510, height + 140);
}

QString TfmRDokMDI::expandCaption() const {
    const QString title = m_desc.screenForm().caption;
    // An empty title falls back to the built-in name whether or not there is an engine. With a
    // title but no engine the template is returned as it stands, its tags unexpanded, since there
    // is no record to read from.
    if (title.isEmpty() || !m_engine)
        return title.isEmpty() ? _("Kassadok") : title;
    TdmRDokDesktop* engine = m_engine.get();
    // Each tag is looked up first as a field of the open record and then as a special variable of
    // the engine's journal. With DOK_NR holding 17, the title "Order <#DOK_NR#>" becomes "Order
    // 17". A field's value is trimmed so that padded codes leave no gaps in the title.
    return zq::util::ExpandTagTemplate(title, QStringLiteral("<#"), QStringLiteral("#>"),
                                       [engine](const QString& name, bool& evaluated) {
                                           zq::db::QueryDataSet& ds = engine->quRDok();
                                           if (ds.isActive())
                                               if (zq::db::Field* f = ds.findField(name)) {
                                                   // Marks the tag as resolved even when the field's
                                                   // text is empty; for the journal's variables the
                                                   // flag is left to GetSpecialVar.
                                                   evaluated = true;
                                                   return f->asString().trimmed();
                                               }
                                           return engine->journal().GetSpecialVar(name, evaluated, nullptr);
                                       });
}

// Bound once: the source follows the engine's record.
void TfmRDokMDI::bindFields() {
    // The controls are bound to the source and not to a dataset, which is why SetEngine can attach
    // or detach an engine without binding anything again.
    zq::db::DataSource* s = m_source.get();
    m_controls->bind(lbDokNr, s, QStringLiteral("DOK_NR"));
    m_controls->bindDate(edDokKuup, s, QStringLiteral("DOK_KUUP"));
    m_controls->bindDate(edMaksustamisKuup, s, QStringLiteral("MAKSUSTAMIS_KUUP"));
    m_controls->bind(edPartId, s, QStringLiteral("PART_ID"));
    // This label and the others fetched by findChild exist only as named children. A name that
    // differs from the one in buildPanels would give a null pointer here, so the two must be
    // changed together.
    m_controls->bind(findChild<QLabel*>(QStringLiteral("lbPartKood")), s, QStringLiteral("PART_KOOD"));
    m_controls->bind(findChild<QLabel*>(QStringLiteral("lbPartNimi")), s, QStringLiteral("PART_NIMI"));
    m_controls->bind(edLahteKassa, s, QStringLiteral("LAHTE_KASSA"));
    m_controls->bind(findChild<QLabel*>(QStringLiteral("lbLahteKassaNimi")), s,
                     QStringLiteral("LAHTE_KASSA_NIMI"));
    m_controls->bind(edSihtKassa, s, QStringLiteral("SIHT_KASSA"));
    m_controls->bind(findChild<QLabel*>(QStringLiteral("lbSihtKassaNimi")), s,
                     QStringLiteral("SIHT_KASSA_NIMI"));
    m_controls->bind(edSumma, s, QStringLiteral("SUMMA"));
    m_controls->bind(edValKood, s, QStringLiteral("VAL_KOOD"));
    m_controls->bind(findChild<QLabel*>(QStringLiteral("lbValNimi")), s, QStringLiteral("VAL_NIMI"));
    m_controls->bind(edSelgitus, s, QStringLiteral("SELGITUS"));
    m_controls->bind(edViitenumber, s, QStringLiteral("VIITENUMBER"));
    m_controls->bind(findChild<QLabel*>(QStringLiteral("lbKrediteeritud")), s,
                     QStringLiteral("KREDITEERITUD_ID"));
    m_controls->bind(lbMade, s, QStringLiteral("MADE"));
    m_controls->bind(lbMadeBy, s, QStringLiteral("MADE_BY"));
    m_controls->bind(lbDeleted, s, QStringLiteral("DELETED"));
    m_controls->bind(lbDeletedBy, s, QStringLiteral("DELETED_BY"));
    m_controls->bind(lbStateStr, s, QStringLiteral("STATE_STR"));
    m_controls->bind(lbVersioon, s, QStringLiteral("VERSIOON"));
}

// --- engine and state -------------------------------------------------------------------

void TfmRDokMDI::SetEngine(std::shared_ptr<TdmRDokDesktop> engine) {
    // The source is detached before the pointer is replaced. This window may be the last holder of
    // the old engine, and replacing it then frees the record the source would still point to.
    if (m_engine)
        m_source->setDataSet(nullptr);
    m_engine = std::move(engine);
    if (!m_engine) {
        m_controls->reset();
        return;
    }
    // The codes and the cash setting come from this window's description and are set before the
    // record is attached, so the engine knows its document type by the time the controls follow
    // it.
    m_engine->SetCodes(m_desc.dokTyypKood, m_desc.tehLiikKood, m_desc.screenForm().cash);
    m_source->setDataSet(&m_engine->quRDok());
}

bool TfmRDokMDI::IsEditable() const {
    // Without an engine the state passed on is -1, so the answer then depends on how editableState
    // treats that value.
    return zq::docengine::editableState(GetState());
}

int TfmRDokMDI::GetState() const {
    return m_engine ? m_engine->GetState() : -1;
}

int TfmRDokMDI::GetDokId() const {
    // Without an engine the id is 0, which CanPrint refuses along with any negative id.
    return m_engine ? m_engine->GetOpenId() : 0;
}

int TfmRDokMDI::GetVersioon() const {
    return m_engine ? m_engine->GetVersioon() : 0;
}

QString TfmRDokMDI::GetDokTyyp() {
    if (!m_engine || !m_engine->quRDok().isActive())
        return {};
    // Read from the record and not from the description, so it is empty until a record is open.
    // The trim removes padding that would otherwise end up in file names built from it.
    return m_engine->quRDok().value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed();
}

QString TfmRDokMDI::GetTehLiik() {
    if (!m_engine || !m_engine->quRDok().isActive())
        return {};
    return m_engine->quRDok().value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
}

QString TfmRDokMDI::GetDefaultFileName(const QString& extension) {
    const QString nr = m_engine && m_engine->quRDok().isActive()
                           ? m_engine->quRDok().value(QStringLiteral("DOK_NR")).toString()
                           : QString();
    // Joins the company code, document type and number with hyphens: ABC, KO and 17 with the
    // extension ".pdf" give "ABC-KO-17.pdf". With no open record the type and number are empty and
    // the result is "ABC--.pdf".
    return m_services.dmZQMainData.GetFirKood().trimmed() + u'-' + GetDokTyyp() + u'-' + nr + extension;
}

// Recomputes everything that depends on the document's state. Nothing calls it automatically, so
// each command that may change the state has to call it before returning, on its failure paths
// too.
void TfmRDokMDI::UpdateButtons() {
    const TLDokState s = TLDokState(GetState());
    const bool writable = IsEditable();
    btSobib->setEnabled(writable);
    // Enter confirms the document only when the preference asks for it and the document is
    // writable.
    btSobib->setDefault(writable && m_services.SobibDefault);
    btTyhista->setEnabled(writable);
    // A type that may not be edited by hand loses the button entirely; for the others it is
    // enabled only in the Saved state.
    btMuuda->setVisible(m_desc.kasitsiMuudetav);
    btMuuda->setEnabled(m_desc.kasitsiMuudetav && s == TLDokState::Saved);
    miSobib->setEnabled(btSobib->isEnabled());
    miTyhista->setEnabled(btTyhista->isEnabled());
    miMuuda->setEnabled(btMuuda->isEnabled());
    // Deleting follows the same rule as editing: the type must allow manual changes and the
    // version must be saved.
    miKustuta->setEnabled(btMuuda->isEnabled());
    // Only a confirmed version with a print form prints.
    const bool printable = CanPrint();
    // The print and preview entries belong to the base window and may be absent.
    for (QAction* a : {Trki1, Vaata1})
        if (a)
            a->setEnabled(printable);
    // The active check has to come first, because the field can be read only from an open record.
    const bool alus = m_engine && m_engine->quRDok().isActive() &&
                      !m_engine->quRDok().fieldByName(QStringLiteral("ALUSDOK_ID")).isNull();
    miAvaAlusdokument->setEnabled(alus);
    miAvaAlusdokument->setVisible(alus);
    // Filing again is for a confirmed version of a company that keeps the
    // sub-ledger; elsewhere the entry stays hidden.
    const bool resk = s == TLDokState::Saved && m_services.dmZQMainData.KasutaResk();
    miKannaReskontrasse->setEnabled(resk);
    miKannaReskontrasse->setVisible(resk);
    // An edit accepts typing only when the state is writable and the screen form enabled the
    // field. Read-only is used in place of disabling, so the text can still be selected and
    // copied.
    for (QLineEdit* e : {edDokKuup, edMaksustamisKuup, edPartId, edLahteKassa, edSihtKassa, edSumma,
                         edValKood, edSelgitus, edViitenumber})
        e->setReadOnly(!writable || !e->property("zqFormEnabled").toBool());
    // The state alone is enough here, as applyLayout has already hidden the buttons of fields the
    // form does not enable.
    for (QPushButton* b : {btPartner, btLahteKassa, btSihtKassa, btValuuta})
        b->setEnabled(writable);
    // The title may contain values of the record, such as its number, and is expanded again so
    // that it follows them.
    setWindowTitle(expandCaption());
}

} // namespace zq::sales
