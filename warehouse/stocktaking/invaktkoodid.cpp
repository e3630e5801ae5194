/*
 * Turns the coded columns of an act into the translated texts shown to the user. Each function
 * first sends its value through isEmptyValue and gives an empty text for an empty one, then
 * matches the number against its enum. The functions for coded states and kinds show a number
 * without a name as it is, so an unexpected code stays visible instead of disappearing. Nothing is
 * stored between calls.
 */
#include "warehouse/stocktaking/invaktkoodid.h"

#include "core/util/translation.h"

using zq::util::_;

namespace zq::stocktaking {

namespace {

// Text made only of spaces is empty too, but 0 is not: it is a real code in several enums, so it
// must get through to the switch.
bool isEmptyValue(const QVariant& value) {
    return value.isNull() || !value.isValid() || value.toString().trimmed().isEmpty();
}

} // namespace

QString invAktSeisText(const QVariant& value) {
    if (isEmptyValue(value))
        return {};
    switch (value.toInt()) {
    case int(InvAktSeis::Pooleli):
        return _("Pooleli");
    case int(InvAktSeis::Kinnitatud):
        return _("Kinnitatud");
    case int(InvAktSeis::Tyhistatud):
        return _("Tühistatud");
    // A stored 7 is shown as "7". Text that is not a number converts to 0 and would therefore read
    // as the open state.
    default:
        return QString::number(value.toInt());
    }
}

QString invAktTyypText(const QVariant& value) {
    if (isEmptyValue(value))
        return {};
    switch (value.toInt()) {
    case int(InvAktTyyp::Esimene):
        return _("Esimene");
    case int(InvAktTyyp::Teine):
        return _("Teine");
    default:
        return QString::number(value.toInt());
    }
}

QString invLugemisSeisText(const QVariant& value) {
    if (isEmptyValue(value))
        return {};
    const int state = value.toInt();
    if (state == int(InvLugemisSeis::Lopetatud))
        return _("Lõpetatud");
    if (state == int(InvLugemisSeis::Esmane))
        return _("Esmane");
    if (state == int(InvLugemisSeis::Kordus))
        return _("Kordus");
    // State 2 is the first recount and has no number, so later ones are numbered one below their
    // state: 3 gives "Kordus 2" and 4 gives "Kordus 3".
    if (state > int(InvLugemisSeis::Kordus))
        return _("Kordus") + QLatin1Char(' ') + QString::number(state - 1);
    // Only negative states get this far.
    return QString::number(state);
}

QString invArtikliTingimusText(const QVariant& value) {
    if (isEmptyValue(value))
        return {};
    switch (value.toInt()) {
    case int(InvArtikliTingimus::Koik):
        return _("kõik");
    case int(InvArtikliTingimus::Aktiivsed):
        return _("aktiivsed");
    case int(InvArtikliTingimus::Laojaagiga):
        return _("laojäägiga");
    case int(InvArtikliTingimus::KoikLaosLiikunud):
        return _("kõik laos liikunud");
    case int(InvArtikliTingimus::AktiivsedLaosLiikunud):
        return _("aktiivsed laos liikunud");
    default:
        return QString::number(value.toInt());
    }
}

QString invDuplikaatText(const QVariant& value, bool displayText) {
    // A mark of 0 means not set, the same as an empty one; any other number shows the mark.
    if (isEmptyValue(value) || value.toInt() == 0)
        return {};
    return displayText ? QStringLiteral("!") : _("Duplikaat!");
}

} // namespace zq::stocktaking
