#pragma once

#include <QString>

// Statement links: a cell of a stored statement description dragged out of
// the designer as a link text, and a link text read back as the formula
// reference ("Oma12:R5:Sum3", "Yld7:R2:Sum1") another description's formula
// takes.

namespace zq::ipc {
struct TParsedLink;
}

namespace zq::statements {

// Where a description is stored: a company's own (firKood set) or general
// (the central database); aruId -1 when it is in no database.
struct TAruSource {
    int aruId = -1;
    QString firKood;
    bool isCompany() const { return !firKood.trimmed().isEmpty(); }
};

// The link of column k (1..15) of the line numbered reaNr (the number edit's
// text) of the description: its run parameters with the period and filter
// tags the receiving run fills in, titled "<name>::<nr> <line text>". Values
// never carry "&", CR or LF. Fails with "Aruande peab olema andmebaasi
// salvestatud" for a description in no database and with "Ühtegi rida pole
// valitud" for an empty number.
QString TeeSummaLink(const TAruSource& source, const QString& reaNr, int k, const QString& aruNimi,
                     const QString& reaString);

// The formula reference of a link text dropped on the description `self`.
// Fails (EZQError) with "Ei ole sobiv lingi tekst", "Ei ole sobiv link",
// "Teise firma aruandele ei linkida", "Iseendale ei saa linkida" or
// "Üldisest aruandest ei saa firma aruandele linkida".
QString LoeSummaLink(const QString& text, const TAruSource& self);

// What a statement cell link names: the description's id, OMA_YLD (1 for a
// company's own description) with the company's code when it is one, and
// the cell's code ("R5:Sum3").
struct TSummaLinkParts {
    int aruId = 0;
    int omaYld = 0;
    QString firKood;
    QString cell;
};
// The parts of a link already parsed; fails (EZQError) with "Ei ole sobiv
// link" for a link of another object or one without description or cell.
TSummaLinkParts summaLinkParts(const zq::ipc::TParsedLink& link);

// What the token menu puts before a token inserted into a formula of the
// line in edit: "R<nr>:" when another line is selected in the list and the
// formula is empty or no text cell; nothing otherwise.
QString tokenPrefix(bool intoLineFormula, bool otherLineSelected, int selectedReaNr,
                    const QString& targetText);

} // namespace zq::statements
