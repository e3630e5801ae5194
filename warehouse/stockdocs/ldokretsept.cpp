/*
 * Copies a recipe into the rows of an open stock document. AsetaRetsept makes its checks first,
 * then settles the multiplier q and the columns to write, and only then walks the recipe, so a
 * refusal or a cancel leaves no recipe row behind. Each line is gathered in a RowValues, which
 * appendRow writes and posts. The recipe is walked once for its components and, for a production
 * document, once more for its outputs, with the product's own row in between.
 */
#include "warehouse/stockdocs/ldokretsept.h"

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <optional>

namespace zq::stockdocs {

namespace {

using zq::db::DataSet;
using zq::util::_;

const QString kRows = QStringLiteral("L_DOK_READ");
const QString kTootmValjund = QStringLiteral("TOOTM_VALJUND");

// The row's product marker: 2 on the row of the produced item.
constexpr int kToodeRida = 2;

// Without a form description no column counts as settable: the quantity then goes to KOGUS and no
// price is written.
bool settable(const zq::ui::LDokForm* form, const char* field) {
    return form && form->IsFieldInput(QString::fromLatin1(field), kRows);
}

// Stored amounts come as exact decimals.
double number(const QVariant& v) {
    if (const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v))
        return d->toDouble();
    return v.toDouble();
}

bool positive(const QVariant& v) {
    return !v.isNull() && number(v) > 0;
}

// A row's quantity as the quantity columns keep it.
QVariant quantity(double value) {
    // Kept to 4 decimals: 0.33333 becomes 0.3333.
    return zq::Decimal::fromDouble(value, 4).toVariant();
}

// Searches with the controls disabled, so that the grid does not follow the walk, and then returns
// to the row the user was on. The controls are enabled again on the error path too, or the grid
// would stay frozen.
bool hasProductRow(DataSet& rows) {
    if (!rows.isActive() || rows.isEmpty())
        return false;
    const zq::db::Bookmark at = rows.bookmark();
    rows.disableControls();
    bool found = false;
    try {
        for (rows.first(); !rows.eof() && !found; rows.next())
            found = rows.value(kTootmValjund).toInt() == kToodeRida;
    } catch (...) {
        rows.enableControls();
        throw;
    }
    if (rows.bookmarkValid(at))
        rows.gotoBookmark(at);
    rows.enableControls();
    return found;
}

// The quantity of recipes to insert; nullopt when the user cancelled.
std::optional<double> askKogus(const TRetseptiToode& toode) {
    QString text = QStringLiteral("1");
    if (!zq::util::getUserDialogs().inputQuery(
            {toode.artId + QStringLiteral(": ") + toode.nimi, _("Sisestage retsepti kogus")}, text))
        return std::nullopt;
    return zq::util::TextToFloat(zq::maindata::TdmMainData::NormalizeNumberText(text));
}

struct RowFields {
    QString kogus;
    QString hind; // empty: no price is written
};

struct RowValues {
    int valjund = 0;
    QString artId;
    QVariant yhik;
    QVariant hind;
    QVariant kogus; // null: the engine's default stays
};

// The item goes in before unit, price and quantity, so the recipe's values are written over
// anything that setting the item may have filled in.
void appendRow(DataSet& rows, const RowFields& f, bool tootmine, const RowValues& v) {
    rows.append();
    if (tootmine)
        rows.setValue(kTootmValjund, v.valjund);
    rows.setValue(QStringLiteral("ART_ID"), v.artId);
    rows.setValue(QStringLiteral("YHIK"), v.yhik);
    if (!f.hind.isEmpty() && positive(v.hind))
        rows.setValue(f.hind, v.hind);
    if (!v.kogus.isNull())
        rows.setValue(f.kogus, v.kogus);
    rows.post();
}

} // namespace

bool AsetaRetsept(TdmLDokDesktop& engine, DataSet& recipe, const TRetseptiToode& toode, bool tootmine,
                  double kogus) {
    if (!recipe.isActive())
        recipe.open();
    if (recipe.isEmpty())
        throw zq::util::EZQError(_("Retsept kirjeldamata"));
    zq::db::QueryDataSet& rows = engine.quLDokRead();
    // A row being typed is the user's: it goes in before the recipe's.
    if (rows.isEditing())
        rows.post();
    // Comes after the post above, so that a product row the user was still typing is found too.
    if (tootmine && hasProductRow(rows))
        throw zq::util::EZQError(_("Mitu tootmise väljundit samaaegselt ei ole toetatud"));

    double q = 1;
    // An ordinary document asks even when kogus is given. An answer of 0 is accepted: the rows are
    // added, but no quantity is written to them.
    if (tootmine && kogus > 0) {
        q = kogus;
    } else {
        const std::optional<double> asked = askKogus(toode);
        if (!asked)
            return false;
        q = *asked;
    }

    const zq::ui::LDokForm* form = engine.FormDesc();
    RowFields fields;
    fields.kogus = settable(form, "KOGUS_2") ? QStringLiteral("KOGUS_2") : QStringLiteral("KOGUS");
    if (tootmine)
        fields.hind = settable(form, "HIND_MAX_VAL") ? QStringLiteral("HIND_MAX_VAL")
                      : settable(form, "HIND_VAL")   ? QStringLiteral("HIND_VAL")
                                                     : QString();
    const QString yhikField =
        recipe.findField(QStringLiteral("YHIK")) ? QStringLiteral("YHIK") : QStringLiteral("RETSEPT_YHIK");

    bool added = false;
    // The lines of one kind, outputs or components, in the recipe's order.
    const auto pass = [&](bool outputs) {
        for (recipe.first(); !recipe.eof(); recipe.next()) {
            const int valjund = recipe.value(QStringLiteral("ON_VALJUND")).toInt();
            // Any ON_VALJUND above 0 marks an output; null reads as 0, so such a line counts as a
            // component.
            if ((valjund > 0) != outputs)
                continue;
            const QVariant lineKogus = recipe.value(QStringLiteral("KOGUS"));
            RowValues v;
            v.valjund = valjund;
            v.artId = recipe.value(QStringLiteral("ART_ID_RETSEPT")).toString().trimmed();
            v.yhik = recipe.value(yhikField);
            v.hind = recipe.value(QStringLiteral("LISAKULU_HIND"));
            // A line of 0.25 with q = 3 gives 0.75. When the line has no quantity or q is 0,
            // v.kogus stays null and appendRow leaves the column alone.
            if (q != 0 && !lineKogus.isNull())
                v.kogus = quantity(number(lineKogus) * q);
            appendRow(rows, fields, tootmine, v);
            added = true;
        }
    };
    pass(false);
    if (tootmine) {
        // The product's row carries q itself, where the recipe's lines carry their own quantity
        // times q.
        RowValues product;
        product.valjund = kToodeRida;
        product.artId = toode.artId;
        product.yhik = toode.yhik;
        product.hind = toode.tootmLisakuluHind;
        if (q != 0)
            product.kogus = quantity(q);
        appendRow(rows, fields, tootmine, product);
        pass(true);
    }
    // False when an ordinary document's recipe holds nothing but outputs; a production document
    // has at least its product row by now.
    return added;
}

} // namespace zq::stockdocs
