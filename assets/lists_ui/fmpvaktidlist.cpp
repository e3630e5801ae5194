/*
 * Lists the asset acts through the data module's quOtsiPvAkt query, opens an act or its asset's
 * card, posts acts to the ledger and attaches dropped files. ApplyFilter turns the filter edits
 * into one condition, saves their texts for restoreFilter and sets the posting buttons.
 * btKonteeriClick collects the ids and kinds of the acts first, runs TPvAktideKonteerimine over
 * them and reads the list again if at least one was posted. TPvListiTeenused, which opens
 * documents and supplies acts during posting, may be null, so each use of it is checked.
 */
#include "assets/lists_ui/fmpvaktidlist.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pv_akti_liik.h"
#include "assets/lists_ui/pv_list_drop.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>

using zq::util::_;

namespace zq::assets {

namespace {

// The names are column names and also keys of the saved filter, so ApplyFilter and restoreFilter
// have to agree on them.
const QString kAktId = QStringLiteral("PV_AKT_HEAD_ID");
const QString kDokKuup = QStringLiteral("DOK_KUUP");
const QString kPvId = QStringLiteral("PV_ID");
const QString kLiik = QStringLiteral("PV_AKTI_LIIK");
const QString kKehtiv = QStringLiteral("PV_AKT_KEHTIV");
const QString kVajaKonteerida = QStringLiteral("VAJA_KONTEERIDA");
constexpr int kPohivaraLiik = 67;

// Writes both states out, so that restoreFilter can tell a box saved as unticked from one with no
// saved value.
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Restores the cursor however the posting ends.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; tying them to
    // an object's lifetime keeps the pair whole when posting throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfmPvAktidList::TfmPvAktidList(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                               zq::ledger::TdmZQMainData& zqMainData, TPvListiTeenused* teenused,
                               QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_pohiVarad(pohiVarad)
    , m_zq(zqMainData)
    , m_teenused(teenused) {
    setObjectName(QStringLiteral("fmPvAktidList"));
    setWindowTitle(_("Põhivara aktid"));

    edPV_AKT_HEAD_ID = new QLineEdit(panFilter);
    edPV_AKT_HEAD_ID->setObjectName(QStringLiteral("edPV_AKT_HEAD_ID"));
    edDOK_KUUP = new QLineEdit(panFilter);
    edDOK_KUUP->setObjectName(QStringLiteral("edDOK_KUUP"));
    cbPV_AKTI_LIIK = new QComboBox(panFilter);
    cbPV_AKTI_LIIK->setObjectName(QStringLiteral("cbPV_AKTI_LIIK"));
    // The blank item carries 0, the value ApplyFilter passes on when no kind is chosen. The others
    // carry their enum value, so neither the filter nor the saved text depends on the order of the
    // items.
    cbPV_AKTI_LIIK->addItem(QString(), 0);
    for (PvAktiLiik liik :
         {PvAktiLiik::Arvele, PvAktiLiik::Umberhindlus, PvAktiLiik::ArveltMaha, PvAktiLiik::Amort})
        cbPV_AKTI_LIIK->addItem(aktiLiikNimi(liik), int(liik));
    edPV_ID = new zq::db::TEditBtn(panFilter);
    edPV_ID->setObjectName(QStringLiteral("edPV_ID"));
    edPV_ID->setProperty("tag", kPohivaraLiik);
    edPV_ID->setToolTip(_("Põhivara ID või nimeosa"));
    cbAinultKehtivad = new QCheckBox(_("Ainult kehtivad"), panFilter);
    cbAinultKehtivad->setObjectName(QStringLiteral("cbAinultKehtivad"));
    cbAinultKehtivad->setToolTip(_("Ainult kehtivad aktid"));
    cbAinultKehtivad->setChecked(true);
    cbVajaKonteerida = new QCheckBox(_("Vaja konteerida"), panFilter);
    cbVajaKonteerida->setObjectName(QStringLiteral("cbVajaKonteerida"));
    cbVajaKonteerida->setToolTip(_("Ainult konteerimist vajavad"));
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 new QLabel(_("&Filter:"), panFilter), new QLabel(_("ID:"), panFilter), edPV_AKT_HEAD_ID,
                 new QLabel(_("Kuupäev:"), panFilter), edDOK_KUUP, new QLabel(_("Liik:"), panFilter),
                 cbPV_AKTI_LIIK, new QLabel(_("Põhivara:"), panFilter), edPV_ID, cbAinultKehtivad,
                 cbVajaKonteerida})
            row->insertWidget(at++, w);
    }
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{edPV_AKT_HEAD_ID, edDOK_KUUP, edPV_ID})
        zq::ui::onKeyPress(edit, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    // textEdited fires only on typing and not on setText, so text set by code does not reset the
    // tooltip.
    zq::ui::connectGuarded(edPV_ID, &QLineEdit::textEdited, this, [this] { edPV_IDChange(); });
    zq::ui::connectGuarded(edPV_ID, &zq::db::TEditBtn::btnClick, this,
                           [this] { DoFilterSelection(edPV_ID); });
    // clicked does not fire on setChecked, which is why the constructor calls the handler itself
    // after restoring the filter.
    zq::ui::connectGuarded(cbAinultKehtivad, &QCheckBox::clicked, this, [this] { cbAinultKehtivadClick(); });

    btMuuda->setText(_("Ava"));
    btMuuda->setToolTip(_("Ava dokument  F3"));
    // Acts are neither added nor deleted from this list; UpdateButtons disables both buttons again
    // after the base class has set them.
    for (QPushButton* b : {btLisa, btKustuta}) {
        b->hide();
        b->setEnabled(false);
    }
    auto* buttons = qobject_cast<QBoxLayout*>(panButtons->layout());
    // The inner lambda copies koik, as the parameter is gone by the time the button is clicked.
    const auto postButton = [this, buttons](const char* name, const QString& caption, bool koik) {
        auto* b = new QPushButton(caption, panButtons);
        b->setObjectName(QString::fromLatin1(name));
        // An auto-default button in a dialog can be pressed by Enter, and Enter in a filter edit
        // must not start posting.
        b->setAutoDefault(false);
        if (buttons)
            buttons->addWidget(b);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, [this, koik] { btKonteeriClick(koik); });
        return b;
    };
    // The flag chooses the scope: false posts the act in the current row, true every act in the
    // filtered list.
    btKonteeri = postButton("btKonteeri", _("Konteeri"), false);
    btKonteeriKoik = postButton("btKonteeriKoik", _("Konteeri kõik"), true);

    msepAvaDokBefore->setVisible(true);
    mnuAvaDokument->setVisible(true);
    Avaphivarakaart1 = Dokument1->addAction(_("Ava põhivara kaart"));
    Avaphivarakaart1->setObjectName(QStringLiteral("Avaphivarakaart1"));
    // Without the main window's services the card cannot be opened, so the action is not offered.
    Avaphivarakaart1->setVisible(m_teenused != nullptr);
    zq::ui::connectGuarded(Avaphivarakaart1, &QAction::triggered, this, [this] { Avaphivarakaart1Click(); });

    MasterDataSource->setDataSet(&m_pohiVarad.quOtsiPvAkt());
    // The saved state has to be restored first, then the dependent box brought into line with it,
    // and only then the filter applied, because ApplyFilter saves and uses whatever the controls
    // show.
    restoreFilter();
    cbAinultKehtivadClick();
    ApplyFilter();

    DBGridTextDropTarget1 = makeRowFileDropTarget(
        *this, DBGrid1, [this] { return DBGridTextDropTarget1DragOver(); },
        [this](zq::ui::TDBGridTextDropTarget* sender, const QStringList& files, bool isVirtual) {
            DBGridTextDropTarget1DropFiles(sender, files, isVirtual);
        });
}

TfmPvAktidList::~TfmPvAktidList() {
    // The query belongs to the data module, so the data source releases it before the base class
    // is taken down.
    MasterDataSource->setDataSet(nullptr);
}

void TfmPvAktidList::restoreFilter() {
    const zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_pohiVarad.quOtsiPvAkt());
    QString text;
    QString hint;
    if (filter.GetFilterAtom(kAktId, text, hint))
        edPV_AKT_HEAD_ID->setText(text);
    if (filter.GetFilterAtom(kDokKuup, text, hint))
        edDOK_KUUP->setText(text);
    if (filter.GetFilterAtom(kPvId, text, hint))
        edPV_ID->setText(text);
    // The saved text is the kind's value and not its position. findData returns -1 for a value
    // that is not in the box, and max turns that into index 0, the blank item.
    if (filter.GetFilterAtom(kLiik, text, hint))
        cbPV_AKTI_LIIK->setCurrentIndex(std::max(0, cbPV_AKTI_LIIK->findData(text.toInt())));
    if (filter.GetFilterAtom(kKehtiv, text, hint))
        cbAinultKehtivad->setChecked(text == QLatin1String("1"));
    if (filter.GetFilterAtom(kVajaKonteerida, text, hint))
        cbVajaKonteerida->setChecked(text == QLatin1String("1"));
}

// The box for acts still to be posted makes sense only among valid acts, so unticking the first
// box clears and disables the second. The list itself is not read again here; that waits for the
// next ApplyFilter.
void TfmPvAktidList::cbAinultKehtivadClick() {
    const bool on = cbAinultKehtivad->isChecked();
    cbVajaKonteerida->setEnabled(on);
    if (!on)
        cbVajaKonteerida->setChecked(false);
}

void TfmPvAktidList::edPV_IDChange() {
    // The typed text counts, not the asset picked with the button before.
    edPV_ID->setToolTip(_("Põhivara ID või nimeosa"));
}

bool TfmPvAktidList::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_pohiVarad.quOtsiPvAkt();
    TPvAktidFilter f;
    f.aktId = edPV_AKT_HEAD_ID->text();
    f.kuupaev = edDOK_KUUP->text();
    f.pohivara = edPV_ID->text();
    f.liik = cbPV_AKTI_LIIK->currentData().toInt();
    f.ainultKehtivad = cbAinultKehtivad->isChecked();
    // Repeats the rule of cbAinultKehtivadClick, so the condition holds to it even if the second
    // box is somehow ticked alone.
    f.vajaKonteerida = f.ainultKehtivad && cbVajaKonteerida->isChecked();
    // Returns the SQL and its parameters together; both go into the last filter atom below, while
    // the other atoms only save texts.
    const TPvAktidTingimus t = pvAktidTingimus(f, m_pohiVarad.mainData().GetDbCollate(ds));
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    // The texts come back with the next window; the one condition carries
    // the whole filter.
    filter.AddFilterAtom(kAktId, f.aktId, QString(), QString(), 1, 0);
    filter.AddFilterAtom(kDokKuup, f.kuupaev, QString(), QString(), 1, 0);
    filter.AddFilterAtom(kPvId, f.pohivara, QString(), QString(), 1, 0);
    // A blank kind is saved as 0, which restoreFilter finds again as the first item.
    filter.AddFilterAtom(kLiik, QString::number(f.liik), QString(), QString(), 1, 0);
    filter.AddFilterAtom(kKehtiv, flag(f.ainultKehtivad), QString(), QString(), 1, 0);
    filter.AddFilterAtom(kVajaKonteerida, flag(cbVajaKonteerida->isChecked()), QString(), t.sql, 0, 0,
                         t.params);
    // Applied again unchanged the statement would stay as read; the list
    // is read anew every time.
    ds.close();
    if (!filter.ApplyFilter())
        return false;
    // Applying the filter may have opened the query already, so it is opened only when still
    // closed.
    if (!ds.isActive())
        ds.open();
    pvAktideListiVeerud(ds);
    // Called from here alone, so the posting buttons change when the list is read and not at the
    // click on the box. Until then they match the rows on screen.
    updatePostingButtons();
    UpdateButtons(GetMasterState());
    return true;
}

// Both buttons work only while the list is limited to valid acts.
void TfmPvAktidList::updatePostingButtons() {
    const bool on = cbAinultKehtivad->isChecked();
    btKonteeri->setEnabled(on);
    btKonteeriKoik->setEnabled(on);
}

void TfmPvAktidList::UpdateButtons(zq::db::DataSetState state) {
    // The base class must run first, or it could enable again the buttons switched off below.
    TfmMDIListBaas::UpdateButtons(state);
    btLisa->setEnabled(false);
    btKustuta->setEnabled(false);
}

bool TfmPvAktidList::OpenDocument(bool isNew) {
    zq::db::DataSet& ds = m_pohiVarad.quOtsiPvAkt();
    // A request for a new act is answered with true and does nothing, as are requests without
    // services or without a row. Reading the columns below needs an open query with a current row.
    if (isNew || !m_teenused || !ds.isActive() || ds.isEmpty())
        return true;
    // The kind goes along with the id, so the receiver can choose the window without reading the
    // act first.
    m_teenused->avaAkt(ds.value(kAktId).toInt(), ds.value(kLiik).toInt());
    return true;
}

void TfmPvAktidList::Avaphivarakaart1Click() {
    zq::db::DataSet& ds = m_pohiVarad.quOtsiPvAkt();
    if (!m_teenused || !ds.isActive() || ds.isEmpty())
        return;
    // Takes the asset's id from the row and not the act's, so the card of the asset behind the act
    // opens.
    m_teenused->avaPohivaraKaart(ds.value(kPvId).toInt());
}

// Posts the current act or the whole list, reporting errors as they come, and reads the list again
// afterwards. The work needs a row, so a closed or empty query ends it at once.
void TfmPvAktidList::btKonteeriClick(bool koik) {
    zq::db::QueryDataSet& ds = m_pohiVarad.quOtsiPvAkt();
    if (!ds.isActive() || ds.isEmpty())
        return;
    std::vector<TPvKonteeritavAkt> aktid;
    if (koik) {
        // The ids are taken before the first act is posted.
        ds.first();
        // Goes through the rows of the list as last read, so filter texts typed since then have no
        // effect on what is posted.
        while (!ds.eof()) {
            aktid.push_back({ds.value(kAktId).toInt(), ds.value(kLiik).toInt()});
            ds.next();
        }
    } else {
        aktid.push_back({ds.value(kAktId).toInt(), ds.value(kLiik).toInt()});
    }
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    const QString caption = windowTitle();
    int posted = 0;
    {
        // The inner block ends the wait cursor before the list is read again.
        BusyCursor busy;
        TPvAktideKonteerimine::AktiLoomine looAkt;
        // With no services the function stays empty and the run has to do without it. The lambda
        // copies the pointer and does not hold the window.
        if (TPvListiTeenused* teenused = m_teenused)
            looAkt = [teenused](TdmPohiVarad& pv, int liik) { return teenused->looAkt(pv, liik); };
        TPvAktideKonteerimine run(m_pohiVarad, m_zq, std::move(looAkt));
        // The callback gets the error text, and its result says whether to go on. A single act
        // leaves nothing to go on with, so it only warns and returns false. For a whole list the
        // user decides, and any answer but Yes stops the run.
        posted = run.Konteeri(aktid, [&](const QString& text) {
            if (!koik) {
                dialogs.Warning(_("Tekkis viga: ") + text, caption);
                return false;
            }
            zq::util::DialogQuestion q;
            q.caption = caption;
            q.icon = zq::util::MessageKind::Warning;
            q.text = _("Tekkis viga: ") + text + QStringLiteral("\r\n\r\n") + _("Kas jätkame?");
            q.buttons = zq::util::DialogButtons::YesNo;
            return dialogs.Ask(q) == zq::util::DialogAnswer::Yes;
        });
    }
    // With nothing posted the rows have not changed, so the list is left as it is.
    if (posted <= 0)
        return;
    // After posting the whole list the filter is built anew from the edits, whereas a single act
    // repeats the query with the condition already applied.
    if (koik)
        ApplyFilter();
    else
        // Read whole again: a posted act may leave a list of acts to post.
        ds.requery();
}

bool TfmPvAktidList::DBGridTextDropTarget1DragOver() {
    // A drop is accepted only when the list has a row that can take the files.
    return hasRowToAttachTo(m_pohiVarad.quOtsiPvAkt());
}

int TfmPvAktidList::DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender,
                                                   const QStringList& files, bool isVirtual) {
    // The files belong to the act, so the id column is PV_AKT_HEAD_ID and not PV_ID, although both
    // are in the row. The result of the helper is passed back, but the drop handler in the
    // constructor does not use it.
    return attachDroppedFiles(*this, m_pohiVarad.quOtsiPvAkt(), kAktId, sender, files, isVirtual,
                              [this](int id, const QStringList& paths, bool oneForAll) {
                                  return pvAktLisaManused(m_pohiVarad.mainData(), id, paths, oneForAll);
                              });
}

} // namespace zq::assets
