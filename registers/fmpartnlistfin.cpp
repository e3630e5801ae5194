/*
 * Lists partners together with sub-accounts that have no partner, searches them, and lets the user
 * add, edit, delete or choose a row. The rows come from the dataset shared through partner data,
 * or from a private one after UseLookupDataSet; queryDataSet hides the difference. BuildSelectSQL
 * cuts the dataset's base statement at its UNION ALL and ORDER BY and adds conditions to the
 * halves, so both markers must stay in that text. After an add or edit, TPartnerAllkontoSync
 * updates the sub-account in the list's transaction, and then the list is queried again.
 */
#include "registers/fmpartnlistfin.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartnerfin.h"
#include "registers/partner_allkonto.h"
#include "registers/register_list.h"
#include "registers/register_queries.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;

namespace zq::registers {

namespace {

// Finds the caption through its buddy link, so a search box must be set as its label's buddy.
// Without such a label the result is null, while build uses the captions of the code and
// registration boxes straight away.
QLabel* labelOf(QLineEdit* edit) {
    for (QLabel* l : edit->parentWidget()->findChildren<QLabel*>())
        if (l->buddy() == edit)
            return l;
    return nullptr;
}

// Lets a bank account number typed or pasted in groups match one stored without gaps: "12 34 56"
// becomes "123456". 0x00A0 is the no-break space, which text copied from documents often carries.
QString withoutWhitespace(QString s) {
    s.remove(QLatin1Char(' '));
    s.remove(QChar(0x00A0));
    s.remove(QLatin1Char('\t'));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

// The partner dataset's own statement, as it was before any list searched
// with it.
QString& baseSql() {
    // One text for all windows of the program, empty until the first of them runs build.
    static QString sql;
    return sql;
}

} // namespace

// dmPartnerData is dereferenced in the initialiser list, so the partner module must exist before
// the window is created, in this constructor and in the next.
TfmPartnListFin::TfmPartnListFin(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_partners(*services.dmPartnerData) {
    build();
}

TfmPartnListFin::TfmPartnListFin(zq::ui::TWindowServices& services, QWidget* owner,
                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_partners(*services.dmPartnerData) {
    build();
}

TfmPartnListFin::~TfmPartnListFin() {
    // The dataset outlives the window: it gets back the statement it came with.
    zq::db::QueryDataSet& fin = m_partners.quPartnFin();
    // A private dataset goes away with the window, so this concerns the shared one alone. If
    // InitialSQL was never set, or the statement is unchanged, the dataset is left as it is, open
    // or closed.
    if (!m_lookup && !InitialSQL.isEmpty() && fin.sql() != InitialSQL) {
        // Closed before the text is replaced; the parameters go too, as they belong to the search
        // statement being removed.
        fin.close();
        fin.setSql(InitialSQL);
        fin.clearParams();
    }
}

void TfmPartnListFin::build() {
    setWindowTitle(_("Partnerid"));
    // Taken once, by the first window. A later one may find the shared dataset holding another
    // list's search, and would otherwise keep those conditions as its base.
    if (baseSql().isEmpty())
        baseSql() = m_partners.quPartnFin().sql();
    DataSource1->setDataSet(&m_partners.quPartnFin());
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Allkonto nr:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi, kood:"));
    edAadress = addSearchEdit(*this, QStringLiteral("edAadress"), _("Aadress:"));
    edAadress->setToolTip(_("Aadress või e-post"));
    edPangaKontoNr = addSearchEdit(*this, QStringLiteral("edPangaKontoNr"), _("Pangakonto nr:"));
    edRegKmRegNr = addSearchEdit(*this, QStringLiteral("edRegKmRegNr"), _("(KM) reg.nr:"));
    edRegKmRegNr->setToolTip(_("Reg.nr / KM.reg.nr / Isikukood"));
    lblOtsiKood = labelOf(edKood);
    lblOtsiKood->setObjectName(QStringLiteral("lblOtsiKood"));
    lblOtsiNimi = labelOf(edNimi);
    lbOtsiRegKmRegNr = labelOf(edRegKmRegNr);
    lbOtsiRegKmRegNr->setObjectName(QStringLiteral("lbOtsiRegKmRegNr"));
    btSeotudPartnerid = new QPushButton(_("Seotud partnerid"), Panel1);
    btSeotudPartnerid->setObjectName(QStringLiteral("btSeotudPartnerid"));
    // Hidden until SetContactMode(true) shows it.
    btSeotudPartnerid->setVisible(false);
    Panel1->layout()->addWidget(btSeotudPartnerid);
}

// Gives the window a dataset of its own, so that its search leaves the shared dataset's statement
// and rows alone. The base text must be filled by then, which build has done. InitialSQL gets the
// same text, so BuildSelectSQL starts from the plain statement here too.
void TfmPartnListFin::UseLookupDataSet(zq::db::Transaction* trans) {
    m_lookup = std::make_unique<zq::db::QueryDataSet>();
    m_lookup->setSql(baseSql());
    m_lookup->setTransaction(trans);
    InitialSQL = baseSql();
    DataSource1->setDataSet(m_lookup.get());
}

zq::db::QueryDataSet& TfmPartnListFin::queryDataSet() {
    return m_lookup ? *m_lookup : m_partners.quPartnFin();
}

// The code box changes meaning with the mode: off, it takes a sub-account number; on, a partner's
// code or id. The captions must change along with the flag, because BuildSelectSQL reads the same
// two boxes either way.
void TfmPartnListFin::SetPartnerMode(bool on) {
    PartnerMode = on;
    lblOtsiKood->setText(on ? _("Kood:") : _("Allkonto nr:"));
    lblOtsiNimi->setText(on ? _("Nimi:") : _("Nimi, kood:"));
}

// Turning this on also turns on PartnerMode, which takes the bare sub-accounts out of the search.
// Turning it off clears the ContactMode flag alone; PartnerMode, captions, title and button stay
// as they are.
void TfmPartnListFin::SetContactMode(bool on) {
    ContactMode = on;
    if (!on)
        return;
    SetPartnerMode(true);
    lbOtsiRegKmRegNr->setText(_("Isikukood"));
    setWindowTitle(_("Kontaktisikud"));
    btSeotudPartnerid->setVisible(true);
}

void TfmPartnListFin::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edAadress, QStringLiteral("AADRESS"), QString());
    AddSaveControl(edPangaKontoNr, QStringLiteral("PKONTO_NR"), QString());
    AddSaveControl(edRegKmRegNr, QStringLiteral("REG_KM_REG_NR"), QString());
}

// The statement is the partner dataset's own (partners, then the bare
// sub-accounts) with the search conditions added to each half. Every typed
// value is a bound parameter; numbers are bound as integers.
void TfmPartnListFin::BuildSelectSQL(QStringList& lines) {
    zq::db::QueryDataSet& fin = queryDataSet();
    // Without this, the parameter of a box emptied since the last search would remain, with
    // nothing in the new text to name it.
    fin.clearParams();
    // InitialSQL is used if it holds the union marker; otherwise the stored text steps in, as the
    // cuts below rely on the marker's position.
    const QString base = InitialSQL.contains(QStringLiteral(" UNION ALL ")) ? InitialSQL : baseSql();
    const qsizetype unionAt = base.indexOf(QStringLiteral(" UNION ALL "));
    const qsizetype orderAt = base.lastIndexOf(QStringLiteral(" ORDER BY "));
    const QString partnerPart = base.left(unionAt).trimmed();
    // The marker with its blanks is 11 characters long. With the union at 100 and the order at
    // 180, this takes the 69 characters from 111 to 179.
    const QString barePart = base.mid(unionAt + 11, orderAt - unionAt - 11).trimmed();
    const QString order = base.mid(orderAt + 1).trimmed();
    // The collation is joined into the text after a column name, because it is part of the SQL
    // syntax and cannot be bound as a parameter. It is empty without main data.
    const QString c = Services().dmMainData ? Services().dmMainData->GetDbCollate(fin) : QString();

    const QString n = edNimi->text().trimmed();
    const QString a = edAadress->text().trimmed();
    const QString k = edKood->text().trimmed();
    const QString r = edRegKmRegNr->text().trimmed();
    const QString b = withoutWhitespace(edPangaKontoNr->text());
    // A sub-account without a partner has no address, bank account or registration number to test,
    // so a search on one of these leaves out the whole second half. In PartnerMode that half is
    // left out from the start.
    const bool withBare =
        !PartnerMode && r.isEmpty() && a.isEmpty() && edPangaKontoNr->text().trimmed().isEmpty();
    QStringList bare;

    // Each addition begins with AND, so both halves of the base statement must end inside a WHERE
    // clause.
    lines << partnerPart;
    if (ContactMode)
        lines << QStringLiteral("AND P.ISIKU_TYYP=1");
    if (!n.isEmpty()) {
        fin.setParam(QStringLiteral("S_NIMI"), n);
        lines << QStringLiteral("AND (FIRNIMICONTAINS(P.FULL_NAME, :S_NIMI)=1");
        // Outside PartnerMode the name box finds a partner by its exact code as well, regardless
        // of case. The bracket stays open until this test is in, or the OR would bypass the other
        // conditions.
        if (!PartnerMode) {
            fin.setParam(QStringLiteral("S_NIMI_U"), n.toUpper());
            lines << QStringLiteral("OR UPPER(P.KOOD) ") + c + QStringLiteral(" = :S_NIMI_U");
        }
        lines << QStringLiteral(")");
        if (withBare) {
            fin.setParam(QStringLiteral("S_AK_NIMI"), n.toUpper());
            bare << QStringLiteral("AND FIRNIMICONTAINS(UPPER(A.ALLKONTO_NIMI ") + c +
                        QStringLiteral("), :S_AK_NIMI)=1");
        }
    }
    if (!a.isEmpty()) {
        fin.setParam(QStringLiteral("S_AADR"), a);
        QStringList tests;
        // The same text is looked for in three address and two e-mail columns, one match being
        // enough. CONTAINING finds it anywhere in the column without regard to case, and the
        // parameter is set once for all five tests.
        for (const char* column : {"AADR", "POSTAADR", "ARVE_POSTAADR", "E_POST", "ARVE_EPOST"})
            tests << QStringLiteral("P.") + QString::fromLatin1(column) + QLatin1Char(' ') + c +
                         QStringLiteral(" CONTAINING :S_AADR");
        lines << QStringLiteral("AND (") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    if (!k.isEmpty()) {
        bool isNumber = false;
        const int number = k.toInt(&isNumber);
        if (PartnerMode) {
            fin.setParam(QStringLiteral("S_KOOD"), k.toUpper());
            QString test = QStringLiteral("AND (");
            // "1234" is tried both as an id and as a code. "12345678901" is all digits but too
            // large for an int, so toInt fails and it is tried as a code alone; "-5" converts but
            // is not all digits, with the same outcome.
            if (zq::util::isDigitsOnly(k) && isNumber) {
                fin.setParam(QStringLiteral("S_PART_ID"), number);
                test += QStringLiteral("P.PART_ID = :S_PART_ID OR ");
            }
            lines << test + QStringLiteral("UPPER(P.KOOD) ") + c + QStringLiteral(" = :S_KOOD )");
        } else if (isNumber) {
            fin.setParam(QStringLiteral("S_AK_NR"), number);
            lines << QStringLiteral("AND V.ALLKONTO_NR = :S_AK_NR");
            if (withBare) {
                fin.setParam(QStringLiteral("S_AK_NR2"), number);
                bare << QStringLiteral("AND A.ALLKONTO_NR = :S_AK_NR2");
            }
        } else {
            // No sub-account has a number that is no number.
            lines << QStringLiteral("AND 1=0");
            // The second half needs the impossible condition as well, or it would still return all
            // its sub-accounts.
            bare << QStringLiteral("AND 1=0");
        }
    }
    if (!b.isEmpty()) {
        // An entry "ab12" is compared as typed with PKONTO_NR_IMP and as "AB12" with IBAN_IMP.
        // EXISTS keeps a partner with two matching accounts on one row, where a join would repeat
        // it.
        fin.setParam(QStringLiteral("S_PKONTO"), b);
        fin.setParam(QStringLiteral("S_IBAN"), b.toUpper());
        lines << QStringLiteral(
            "AND EXISTS (SELECT PART_ID from PART_PANGAKONTOD where "
            "PART_PANGAKONTOD.PART_ID=P.PART_ID AND (PART_PANGAKONTOD.PKONTO_NR_IMP=:S_PKONTO "
            "OR PART_PANGAKONTOD.IBAN_IMP=:S_IBAN))");
    }
    if (!r.isEmpty()) {
        // These are exact comparisons, so part of a number finds nothing. The upper-case form is
        // for KMREGNR; the other two columns get the text as typed.
        fin.setParam(QStringLiteral("S_KMREGNR"), r.toUpper());
        fin.setParam(QStringLiteral("S_REGNR"), r);
        lines << QStringLiteral("AND (P.KMREGNR=:S_KMREGNR OR P.REGNR=:S_REGNR OR P.ISIKUKOOD=:S_REGNR)");
    }
    if (withBare) {
        // When the second half is left out, the conditions collected for it are dropped with it.
        lines << QStringLiteral("union all") << barePart;
        if (!bare.isEmpty())
            lines << bare.join(QLatin1Char(' '));
    }
    // The order must follow the union, as it sorts the combined rows of both halves.
    lines << order;
}

// A ResAllkontoNr of 0 means the chosen row has no sub-account. AcceptChoice may put a newly
// created number in its place.
void TfmPartnListFin::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    ResultKey = ds->fieldByName(QStringLiteral("PART_ID")).asString().trimmed();
    ResultName = ds->fieldByName(QStringLiteral("FULL_NAME")).asString();
    const zq::db::Field& nr = ds->fieldByName(QStringLiteral("ALLKONTO_NR"));
    ResAllkontoNr = nr.isNull() ? 0 : nr.asInteger();
}

zq::ui::TFormClass TfmPartnListFin::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        // A new row is already inserted by the list: the form must not insert
        // another one (that would post this one half-filled).
        return new TfmPartnerFin(Services(), owner, GetDataSet(), false);
    };
}

void TfmPartnListFin::InitEditForm(QDialog* form) {
    zq::db::DataSet* ds = GetDataSet();
    if (ds->state() == zq::db::DataSetState::Insert) {
        if (ContactMode)
            ds->fieldByName(QStringLiteral("ISIKU_TYYP")).setAsInteger(1);
        const QString n = edNimi->text().trimmed();
        const QString r = edRegKmRegNr->text().trimmed();
        // The registration box also takes VAT numbers, so its text is carried into REGNR when it
        // is digits only and no name was typed: "12345" is taken over, "EE12345" is not.
        if (n.isEmpty() && zq::util::isDigitsOnly(r))
            ds->fieldByName(QStringLiteral("REGNR")).setAsString(r);
        if (!n.isEmpty())
            ds->fieldByName(QStringLiteral("NIMI")).setAsString(n);
    }
    if (ContactMode && form)
        form->setWindowTitle(_("Kontaktisik"));
}

// A missing module and one of another type both give null from the cast and end in the same error,
// so callers can use the reference without a check.
zq::lookup::TdmOtsija& TfmPartnListFin::broker() {
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    if (!otsija)
        throw EZQError(_("Otsija puudub"));
    return *otsija;
}

// An account set on the window comes first. Otherwise main data is asked for one, in the list's
// transaction; the result stays empty if that call fills in nothing.
QString TfmPartnListFin::partnerKonto() {
    if (!KontoNr.trimmed().isEmpty())
        return KontoNr.trimmed();
    QString konto;
    broker().MainData().GetKontoAllkontoGrupiJargi(1, *GetTransaction(), konto);
    return konto;
}

// The full name as the database makes it of the row just saved (the row's
// own column is computed and not read back on posting).
QString TfmPartnListFin::fullName() {
    zq::db::DataSet* ds = GetDataSet();
    const zq::db::Field& id = ds->fieldByName(QStringLiteral("PART_ID"));
    // With a null id, or no name found for it, the row's own FULL_NAME is used.
    if (!id.isNull())
        if (const std::optional<QString> saved = savedPartnerFullName(*GetTransaction(), id.asInteger()))
            return *saved;
    return ds->fieldByName(QStringLiteral("FULL_NAME")).asString().trimmed();
}

TPartnerAllkontoSync TfmPartnListFin::allkontoSteps() {
    return TPartnerAllkontoSync(broker(), *GetTransaction());
}

// A partner chosen from an editable list leaves with its sub-account.
void TfmPartnListFin::AcceptChoice() {
    zq::db::DataSet* ds = GetDataSet();
    int created = 0;
    // A sub-account is created for an existing partner row without a number, in an editable list.
    // The null number is not enough by itself: hasLink must also deny a link, so that the partner
    // does not get a second sub-account.
    if (Mode == kModeEditable && ds && ds->isActive() && !ds->isEmpty() &&
        ds->fieldByName(QStringLiteral("ALLKONTO_NR")).isNull() &&
        !ds->fieldByName(QStringLiteral("PART_ID")).isNull()) {
        const int partId = ds->fieldByName(QStringLiteral("PART_ID")).asInteger();
        TPartnerAllkontoSync steps = allkontoSteps();
        if (!steps.hasLink(partId)) {
            const QString konto = partnerKonto();
            created = steps.createKept(partId, konto, fullName());
        }
    }
    TfmListTransBaas::AcceptChoice();
    // Set last because the row in the list was read before the sub-account existed: SetResult
    // would take its null number as 0.
    if (created > 0)
        ResAllkontoNr = created;
}

void TfmPartnListFin::AddRecord() {
    if (!InsertRow())
        return;
    saveRowThroughEditForm(*this, [this] {
        zq::db::DataSet* ds = GetDataSet();
        const QString konto = partnerKonto();
        const int nr =
            allkontoSteps().afterAdd(ds->fieldByName(QStringLiteral("PART_ID")).asInteger(), konto,
                                     fullName(), ds->fieldByName(QStringLiteral("VIITENUMBER")).asString());
        // If sub-account 1200 was made, the search is reduced to 1200, so the new partner is in
        // view whatever was searched before. In PartnerMode the box would read 1200 as a partner's
        // code or id, so the search stays as typed.
        if (nr <= 0 || PartnerMode) {
            RunQuery(false);
        } else {
            ClearSearch();
            edKood->setText(QString::number(nr));
            RunQuery(false);
        }
    });
}

// A bare sub-account row posted here becomes a partner linked to it (the
// partner dataset's post does that under the pending account).
int TfmPartnListFin::EditRecord() {
    m_partners.PendingKontoNr = KontoNr;
    if (!HasRows())
        return 0;
    zq::db::DataSet* ds = GetDataSet();
    // Read before the form opens, since the save may overwrite it; afterEdit needs the old and the
    // new reference number side by side.
    const QString oldViide = ds->fieldByName(QStringLiteral("VIITENUMBER")).asString().trimmed();
    const bool saved = saveRowThroughEditForm(*this, [&] {
        const QString konto = partnerKonto();
        allkontoSteps().afterEdit(ds->fieldByName(QStringLiteral("PART_ID")).asInteger(), konto, fullName(),
                                  ds->fieldByName(QStringLiteral("VIITENUMBER")).asString(), oldViide);
        // Comes last, because the step above still reads the edited row.
        RunQuery(false);
    });
    return saved ? 1 : 0;
}

// A contact person is deleted by the warehouse module, which may replace it
// everywhere by another one chosen here.
int TfmPartnListFin::DeleteRecord() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    // A delete during an edit gives up the edit and nothing more; 0 reports that no row was
    // deleted.
    if (ds->isEditing()) {
        ds->cancel();
        return 0;
    }
    if (!ContactMode)
        return deleteAllkontoRow();
    int replacement = 0;
    zq::lookup::TdmOtsija& otsija = broker();
    // The last argument lets DeletePartner ask for a replacement: it opens the partner picker in
    // the list's transaction, passes the sub-account number and name back through the references,
    // and returns the partner's id. An empty partId turns into 0.
    const int deleted =
        m_partners.DeletePartner(*ds, *GetTransaction(), true, replacement,
                                 [&otsija, this](bool contacts, int& allkontoNr, QString& nimi) {
                                     zq::lookup::TdmOtsija::TPartnerPickArgs args;
                                     args.transaction = GetTransaction();
                                     args.replacement = true;
                                     args.contacts = contacts;
                                     const zq::lookup::TdmOtsija::TPartnerPickResult picked =
                                         otsija.PickPartnerFin(args);
                                     allkontoNr = picked.allkontoNr;
                                     nimi = picked.nimi;
                                     return picked.partId.toInt();
                                 });
    if (deleted != 0 && replacement != 0) {
        // In ContactMode the code box also matches PART_ID. If it held 57, the deleted contact,
        // the new query would look for a partner that is gone, so it is changed to the
        // replacement's id, say 83.
        if (edKood->text().trimmed() == QString::number(deleted))
            edKood->setText(QString::number(replacement));
        RunQuery(false);
    }
    return deleted != 0 ? 1 : 0;
}

// Fills one search box and puts the cursor there. The query itself is not run here.
void TfmPartnListFin::enterSearch(const QString& text, bool code) {
    QLineEdit* edit = code ? edKood : edNimi;
    edit->setText(text);
    edit->setFocus();
}

} // namespace zq::registers
