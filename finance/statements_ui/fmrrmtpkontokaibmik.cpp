/*
 * Carries the typed filter conditions into one report run: the launcher creates the filter dialog,
 * reads its values into a parameter struct and gives them to a window, which makes the SQL and
 * shows the rows. That struct is what passes between dialog and window, so the window does not
 * read the dialog itself. In the window the statement is built first, and its parameters are then
 * bound from the same result. Opening and closing balances come from the query, while the period's
 * turnover is worked out row by row from those four amounts.
 */
#include "finance/statements_ui/fmrrmtpkontokaibmik.h"

#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"

#include <QListWidget>

using zq::util::_;

namespace zq::statements {

namespace {

using zq::db::FieldKind;
using zq::db::FieldType;

// Used both as the fields' display format and for the text of the balance cells, so the two kinds
// of column read alike.
const QString kAmountFormat = QStringLiteral("#,##0.00");

// Blank text gives a null date without reaching the parser.
QDate dateOf(const QString& text) {
    return text.trimmed().isEmpty() ? QDate() : zq::util::ParseDateText(text);
}

// Blank text becomes 0, so an empty box and a typed 0 reach the report as the same value.
int intOf(const QString& text) {
    return text.trimmed().isEmpty() ? 0 : zq::util::TextToInt(text);
}

// A null column counts as a default Decimal, so a missing side of a pair does not stop the other
// from being used.
zq::Decimal amountOf(zq::db::DataSet& ds, const char* name) {
    const zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? zq::Decimal() : f.asDecimal();
}

} // namespace

// --- filter ------------------------------------------------------------------

TfmRRmtpKontoKaibmikFil::TfmRRmtpKontoKaibmikFil(zq::ui::TWindowServices& services, QWidget* owner,
                                                 const TReportParamMemory* memory)
    : TfmPeaFil(services, owner, QStringLiteral("RRMTP_KONTOKAIBMIK"), _("Riigi rmtp kontokäibmik"), memory) {
    setObjectName(QStringLiteral("fmRRmtpKontoKaibmikFil"));
}

bool TfmRRmtpKontoKaibmikFil::IsKontoRequired() {
    return false;
}

// Reads the dialog anew on each call and changes nothing in it. With 5 in the first project box
// and nothing in the second, P_PROJEKT_ALG is 5 and P_PROJEKT_LOPP is 0.
TRRmtpKontoKaibmikParams TfmRRmtpKontoKaibmikFil::reportParams() const {
    TRRmtpKontoKaibmikParams p;
    p.P_KUUP_ALG = dateOf(kuupAlg());
    p.P_KUUP_LOPP = dateOf(kuupLopp());
    p.P_KONTO_ALG = kontoAlg();
    p.P_KONTO_LOPP = kontoLopp();
    p.P_AK_ALG = intOf(akAlg());
    p.P_AK_LOPP = intOf(akLopp());
    const TEntryDimensions dims = entryDimensions();
    p.P_PROJEKT_ALG = intOf(dims.projektAlg);
    p.P_PROJEKT_LOPP = intOf(dims.projektLopp);
    p.P_PROJ_NULL = dims.projNull;
    p.P_LEP_ALG = intOf(dims.lepAlg);
    p.P_LEP_LOPP = intOf(dims.lepLopp);
    p.P_LEP_NULL = dims.lepNull;
    p.P_VAL_KOOD = valKood();
    // The tick wins over the code: with kmKoodNull set, a code held in kmKood is dropped.
    p.P_KM_KOOD = dims.kmKoodNull ? QStringLiteral("NULL") : dims.kmKood;
    p.P_RIIGI_KOOD = dims.riigiKoodNull ? QStringLiteral("NULL") : dims.riigiKood;
    const TCodeRange pvk = pvKlass();
    // Both ends get the same marker, so the range does not mix it with a typed class.
    p.P_PVK_ALG = pvk.onlyUnset ? QStringLiteral("NULL") : pvk.from;
    p.P_PVK_LOPP = pvk.onlyUnset ? QStringLiteral("NULL") : pvk.to;
    // The four codes always go to the report, whatever the company's
    // state-accounting switch shows of them.
    const TRRmtpCodes codes = rrmtpCodes();
    p.R_TEH_PART_KOOD = codes.tehPart;
    p.R_TEGEVUSALA_KOOD = codes.tegevusala;
    p.R_ALLIKAS_KOOD = codes.allikas;
    p.R_RAHAVOO_KOOD = codes.rahavoo;
    p.EsitusValuuta = GetEsitusValuuta();
    return p;
}

// --- report window -------------------------------------------------------------

TfmRRmtpKontoKaibmik::TfmRRmtpKontoKaibmik(zq::ui::TWindowServices& services, zq::db::Database& company,
                                           QWidget* owner)
    : TfmLihtAruBaas(services, owner) {
    setObjectName(QStringLiteral("fmRRmtpKontoKaibmik"));
    setWindowTitle(_("Riigi raamatupidamise kontokäibmik"));
    // The transaction has to exist before the query is attached to it; the query gets a plain
    // pointer and m_tr stays the owner.
    m_tr =
        std::make_unique<zq::db::Transaction>(company, zq::db::TransactionOptions::readCommittedReadOnly());
    quAruanne->setTransaction(m_tr.get());
    setupFields();
}

// The query belongs to the base class and outlives m_tr, which is destroyed right after this body.
// Closing it here means that no open query is left on a transaction that is gone.
TfmRRmtpKontoKaibmik::~TfmRRmtpKontoKaibmik() {
    quAruanne->close();
}

void TfmRRmtpKontoKaibmik::setupFields() {
    const auto text = [this](const char* name, const QString& caption, int width) {
        zq::db::Field& f = quAruanne->addField(QString::fromLatin1(name), FieldType::VarChar, 10);
        f.setDisplayLabel(caption);
        f.setDisplayWidth(width);
    };
    // Values keep four decimals while the display format shows two. The field is returned so that
    // the caller can attach a text handler; the turnover columns need none.
    const auto amount = [this](const char* name, const QString& caption, FieldKind kind) -> zq::db::Field& {
        zq::db::Field& f = quAruanne->addField(QString::fromLatin1(name), FieldType::Numeric, 18, kind);
        f.setScale(4);
        f.setDisplayLabel(caption);
        f.setDisplayWidth(14);
        f.setDisplayFormat(kAmountFormat);
        return f;
    };
    text("KONTO_NR", _("Konto"), 8);
    text("R_TEH_PART_KOOD", _("TP"), 8);
    text("R_TEGEVUSALA_KOOD", _("TT"), 6);
    text("R_ALLIKAS_KOOD", _("A"), 5);
    text("R_RAHAVOO_KOOD", _("R"), 5);
    // Both columns of a pair share one handler, which finds out from the field's name which side
    // it is drawing.
    const auto opening = [this](zq::db::Field& f, QString& t, bool) { quAruanneD_ALGGetText(f, t); };
    const auto closing = [this](zq::db::Field& f, QString& t, bool) { quAruanneD_LOPPGetText(f, t); };
    amount("D_ALG", _("D. alg"), FieldKind::Data).onGetText = opening;
    amount("K_ALG", _("K. alg"), FieldKind::Data).onGetText = opening;
    // The turnover columns are calculated, so quAruanneCalcFields fills them and the query does
    // not supply them.
    amount("D_PER", _("D. käibed"), FieldKind::Calculated);
    amount("K_PER", _("K. käibed"), FieldKind::Calculated);
    amount("D_LOPP", _("D. lõpp"), FieldKind::Data).onGetText = closing;
    amount("K_LOPP", _("K. lõpp"), FieldKind::Data).onGetText = closing;
    quAruanne->onCalcFields = [this](zq::db::DataSet&) { quAruanneCalcFields(); };
}

void TfmRRmtpKontoKaibmik::BuildReportSQL(QStringList& statementLines) {
    // The statement is made once; a refresh reopens it with the same values.
    if (!SqlTehtud) {
        // A currency set on the window takes precedence over the one in Params. Later changes to
        // either do not reach the SQL until SqlTehtud is set back to false.
        if (!EsitusValuuta.isEmpty())
            Params.EsitusValuuta = EsitusValuuta;
        m_sql = BuildRRmtpKontoKaibmikSql(Params);
        SqlTehtud = true;
    }
    statementLines = m_sql.text.split(u'\n');
}

// Binds the parameters kept from the built statement, so BuildReportSQL has to run first. The list
// box is emptied before it is filled, or each refresh would add the same lines again.
void TfmRRmtpKontoKaibmik::SetReportParams() {
    for (auto it = m_sql.params.cbegin(); it != m_sql.params.cend(); ++it)
        quAruanne->setParam(it.key(), it.value());
    lbAruParams->clear();
    lbAruParams->addItems(RRmtpKontoKaibmikParamLines(Params));
}

// The turnover comes back as an optional debit and an optional credit amount. A side without an
// amount is set to a null variant, so its field is null and not zero.
void TfmRRmtpKontoKaibmik::quAruanneCalcFields() {
    const TRRmtpPool per = RRmtpPerioodiKaive(amountOf(*quAruanne, "D_ALG"), amountOf(*quAruanne, "K_ALG"),
                                              amountOf(*quAruanne, "D_LOPP"), amountOf(*quAruanne, "K_LOPP"));
    zq::db::Field& d = quAruanne->fieldByName(QStringLiteral("D_PER"));
    zq::db::Field& k = quAruanne->fieldByName(QStringLiteral("K_PER"));
    d.setValue(per.deebet ? per.deebet->toVariant() : QVariant());
    k.setValue(per.kreedit ? per.kreedit->toVariant() : QVariant());
}

namespace {

// The cell of a pair shows the pair's balance when the balance is on its side.
void poolText(zq::db::DataSet& ds, const zq::db::Field& field, const char* debit, const char* credit,
              QString& text) {
    // Both amounts are read whichever cell is drawn, since the side depends on the pair. For the
    // K_ALG cell the name differs from D_ALG, so isDebit is false and the credit side is used; if
    // that side has no amount, the text is empty.
    const TRRmtpPool pool = RRmtpSaldoPool(amountOf(ds, debit), amountOf(ds, credit));
    const bool isDebit = field.fieldName().compare(QLatin1String(debit), Qt::CaseInsensitive) == 0;
    const std::optional<zq::Decimal>& side = isDebit ? pool.deebet : pool.kreedit;
    text = side ? zq::db::formatNumber(kAmountFormat, *side) : QString();
}

} // namespace

void TfmRRmtpKontoKaibmik::quAruanneD_ALGGetText(zq::db::Field& field, QString& text) {
    poolText(*quAruanne, field, "D_ALG", "K_ALG", text);
}

void TfmRRmtpKontoKaibmik::quAruanneD_LOPPGetText(zq::db::Field& field, QString& text) {
    poolText(*quAruanne, field, "D_LOPP", "K_LOPP", text);
}

// --- launcher ----------------------------------------------------------------------

namespace {

// The state-accounting account turnover's filter, the values it gives and
// the window over them.
class RRmtpKontoKaibmikLaunch final : public TReportLaunch {
public:
    explicit RRmtpKontoKaibmikLaunch(TReportRunContext& c)
        : context(c) {
        entryName = QStringLiteral("RRMTP_KONTOKAIBMIK");
        saveBoxName = QStringLiteral("cbSalvestaRRmtpKaibmikParam");
        apartBoxName = QStringLiteral("cbRRmtpKaibmikEraldi");
        show = TReportShow::RunThenArea;
    }
    // The returned object owns the dialog, and filter only borrows it, so prepare can run only
    // after this and while the dialog lives.
    TReportDialog makeDialog(const TReportParamMemory* memory) override {
        auto made = std::make_unique<TfmRRmtpKontoKaibmikFil>(context.services, context.owner, memory);
        filter = made.get();
        return TReportDialog::ofFilter(std::move(made));
    }
    // A typed date or number that does not convert shows its message and
    // the filter again.
    void prepare(QDialog&) override { values = filter->reportParams(); }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        // In an area the window is made without a parent, otherwise under the opener's widget. The
        // values are set before run, because the first run fixes the SQL.
        auto* window = new TfmRRmtpKontoKaibmik(context.services, context.company,
                                                context.area ? nullptr : context.owner);
        window->Params = values;
        window->EsitusValuuta = values.EsitusValuuta;
        return window;
    }
    // The cast holds because makeWindow creates no other type of window.
    void run(zq::ui::TfmMDIBaas& window) override { static_cast<TfmRRmtpKontoKaibmik&>(window).RunReport(); }

private:
    TReportRunContext& context;
    TfmRRmtpKontoKaibmikFil* filter = nullptr;
    TRRmtpKontoKaibmikParams values;
};

} // namespace

TfmRRmtpKontoKaibmik* RunRRmtpKontoKaibmik(TReportRunContext& context, const QStringList* params) {
    // The launch object lives only for this call, and the window has its own copy of the values. A
    // null result stays null through the cast.
    RRmtpKontoKaibmikLaunch launch(context);
    return static_cast<TfmRRmtpKontoKaibmik*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
