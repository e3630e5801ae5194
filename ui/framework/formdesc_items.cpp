/*
 * Stores and restores the elements of a form description, and adds columns to a row table. Head
 * fields, columns and variables open their record with a tag and version when saved; on loading,
 * one shared helper tells tagged from untagged records, and the version it finds decides whether
 * the autoCalc flag is read. A column record is a head-field record followed by two numbers of its
 * own, and a row table writes its own fields and then its column list. Saving and loading must
 * keep the same field order, since the records carry no field names.
 */
#include "ui/framework/formdesc_items.h"

#include "core/util/stream_str.h"

#include <QSet>

using namespace zq::util;

namespace zq::ui {

namespace {

// Reads the optional tag of an element record. Returns the first real field:
// the string after the tag and its item version, or the string just read
// when it was not the tag. A tagged record of a newer item version than this
// program knows cannot be read field by field, and inside a description this
// program reads it can only be damage.
QString readTagAndFirstField(QIODevice& stream, qint32& readVersion) {
    // The first string decides the format. An older record starts directly with a field, so the
    // string already read has to be handed back as that field and not read again.
    QString first = ReadStreamStr(stream);
    if (first != formdesc_io::Tag())
        return first;
    const qint32 version = readInt32FromStream(stream);
    // Just versions above 2 are refused: a tagged record of version 1 passes and is read without
    // its autoCalc flag, while version 3 raises.
    if (version > formdesc_io::kItemVersion)
        formdesc_io::throwDamaged(QStringLiteral("element record of item version %1").arg(version));
    // Set for tagged records only. Without a tag the element keeps the value it had, so the -1 for
    // an untagged record depends on loading into a fresh element.
    readVersion = version;
    return ReadStreamStr(stream);
}

void writeTag(QIODevice& stream) {
    WriteStrToStream(stream, formdesc_io::Tag());
    writeInt32ToStream(stream, formdesc_io::kItemVersion);
}

} // namespace

// ---- TFormControlDesc ----

TFormControlDesc::TFormControlDesc() {
    // The qualified name states that only this class's part is reset; during construction a
    // virtual call would not reach a derived Clear anyway.
    TFormControlDesc::Clear();
}

TFormControlDesc::TFormControlDesc(const QString& name)
    : TFormControlDesc() {
    fieldName = name;
    caption = name;
    sysName = name;
}

TFormControlDesc::TFormControlDesc(const QString& fieldName_, const QString& caption_,
                                   const QString& sysName_, bool visible_, bool enabled_,
                                   const QString& formula_, bool required_, bool autoCalc_)
    : fieldName(fieldName_)
    , caption(caption_)
    , sysName(sysName_)
    , formula(formula_)
    , visible(visible_)
    , enabled(enabled_)
    , required(required_)
    , autoCalc(autoCalc_) {}

void TFormControlDesc::Clear() {
    fieldName.clear();
    caption.clear();
    sysName.clear();
    formula.clear();
    visible = false;
    enabled = true;
    required = false;
    autoCalc = false;
}

void TFormControlDesc::saveControlFields(QIODevice& stream) const {
    writeTag(stream);
    WriteStrToStream(stream, fieldName);
    WriteStrToStream(stream, caption);
    WriteStrToStream(stream, sysName);
    WriteStrToStream(stream, formula);
    formdesc_io::writeFlag(stream, visible);
    formdesc_io::writeFlag(stream, enabled);
    formdesc_io::writeFlag(stream, required);
    formdesc_io::writeFlag(stream, autoCalc);
}

void TFormControlDesc::loadControlFields(QIODevice& stream) {
    fieldName = readTagAndFirstField(stream, m_readVersion);
    caption = ReadStreamStr(stream);
    sysName = ReadStreamStr(stream);
    formula = ReadStreamStr(stream);
    visible = formdesc_io::readFlag(stream);
    enabled = formdesc_io::readFlag(stream);
    required = formdesc_io::readFlag(stream);
    // Reading the flag from an older record would consume the bytes of whatever follows, for a
    // column its alignment, and shift the later reads. The -1 of an untagged record fails the test
    // just as version 1 does.
    autoCalc = m_readVersion >= 2 ? formdesc_io::readFlag(stream) : false;
}

void TFormControlDesc::SaveToStream(QIODevice& stream) const {
    saveControlFields(stream);
}

void TFormControlDesc::LoadFromStream(QIODevice& stream) {
    loadControlFields(stream);
}

// ---- TGridColDesc ----

TGridColDesc::TGridColDesc(const QString& fieldName_, const QString& caption_, const QString& sysName_,
                           bool visible_, bool enabled_, qint32 alignment_, qint32 width_,
                           const QString& formula_, bool required_, bool autoCalc_)
    : TFormControlDesc(fieldName_, caption_, sysName_, visible_, enabled_, formula_, required_, autoCalc_)
    , alignment(alignment_)
    , width(width_) {}

void TGridColDesc::Clear() {
    TFormControlDesc::Clear();
    alignment = kAlignLeft;
}

void TGridColDesc::SaveToStream(QIODevice& stream) const {
    saveControlFields(stream);
    // These two follow the complete head-field record, flag included, so a field added to
    // saveControlFields also moves them.
    writeInt32ToStream(stream, alignment);
    writeInt32ToStream(stream, width);
}

void TGridColDesc::LoadFromStream(QIODevice& stream) {
    loadControlFields(stream);
    alignment = readInt32FromStream(stream);
    width = readInt32FromStream(stream);
}

// ---- TVariableDesc ----

TVariableDesc::TVariableDesc() {
    TVariableDesc::Clear();
}

void TVariableDesc::Clear() {
    name.clear();
    formula.clear();
    dataType = kVarUndefined;
    autoCalc = false;
}

void TVariableDesc::SaveToStream(QIODevice& stream) const {
    writeTag(stream);
    WriteStrToStream(stream, name);
    WriteStrToStream(stream, formula);
    writeInt32ToStream(stream, dataType);
    formdesc_io::writeFlag(stream, autoCalc);
}

void TVariableDesc::LoadFromStream(QIODevice& stream) {
    name = readTagAndFirstField(stream, m_readVersion);
    formula = ReadStreamStr(stream);
    // Taken as stored, with no check against the range of TVariableDataType.
    dataType = readInt32FromStream(stream);
    autoCalc = m_readVersion >= 2 ? formdesc_io::readFlag(stream) : false;
}

// ---- TGridDesc ----

void TGridDesc::Clear() {
    name.clear();
    caption.clear();
    sysName.clear();
    sqlText.clear();
    manual = true;
    visible = false;
    m_columns.Clear();
}

void TGridDesc::SaveToStream(QIODevice& stream) const {
    WriteStrToStream(stream, name);
    WriteStrToStream(stream, caption);
    WriteStrToStream(stream, sysName);
    WriteStringListToStream(stream, sqlText);
    formdesc_io::writeFlag(stream, manual);
    formdesc_io::writeFlag(stream, visible);
    m_columns.SaveToStream(stream);
}

void TGridDesc::LoadFromStream(QIODevice& stream) {
    name = ReadStreamStr(stream);
    caption = ReadStreamStr(stream);
    sysName = ReadStreamStr(stream);
    ReadStringListFromStream(stream, sqlText);
    manual = formdesc_io::readFlag(stream);
    visible = formdesc_io::readFlag(stream);
    m_columns.LoadFromStream(stream);
}

void TFormControlDesc::Assign(const QString& fieldName_, const QString& caption_, const QString& sysName_,
                              bool visible_, bool enabled_, const QString& formula_, bool required_) {
    fieldName = fieldName_;
    caption = caption_;
    sysName = sysName_;
    visible = visible_;
    enabled = enabled_;
    formula = formula_;
    required = required_;
    // Alignment and width are not touched even when the object is a column, so AddColumn sets them
    // itself after this call.
    autoCalc = false;
}

TGridColDesc* TGridDesc::AddColumn(const QString& fieldName, const QString& caption_, const QString& sysName_,
                                   bool visible_, bool enabled, qint32 alignment, qint32 width,
                                   bool overwrite, const QString& formula, bool required) {
    // The look-up takes the field name: the built-in layouts pass the same
    // text for both, and stored descriptions rely on this rule.
    if (TGridColDesc* found = m_columns.FindObject(fieldName)) {
        if (overwrite) {
            found->Assign(fieldName, caption_, sysName_, visible_, enabled, formula, required);
            found->alignment = alignment;
            found->width = width;
        }
        return found;
    }
    auto* column = new TGridColDesc(fieldName, caption_, sysName_, visible_, enabled, alignment, width,
                                    formula, required, false);
    m_columns.Add(column);
    return column;
}

TGridColDesc* TGridDesc::AddColumnByName(const QString& name_) {
    if (TGridColDesc* found = m_columns.FindObject(name_))
        return found;
    auto* column = new TGridColDesc(name_);
    m_columns.Add(column);
    return column;
}

int TGridDesc::NewColumn() {
    QStringList taken;
    for (int i = 0; i < m_columns.Count(); ++i)
        taken.append(m_columns.Get(i)->sysName);
    // With UUS_COL1 and UUS_COL3 in use this gives 2, so gaps left by removed columns are filled
    // first.
    const int number = firstFreeNumberedName(QStringLiteral("UUS_COL"), 99999, taken);
    if (number == 0)
        return -1;
    // The name was just found free among the system names, so AddColumnByName appends here instead
    // of returning an existing column.
    return m_columns.IndexOf(AddColumnByName(QStringLiteral("UUS_COL%1").arg(number)));
}

void TGridDesc::ListColumns(QStringList& lines, const QString& separator) const {
    lines.clear();
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TGridColDesc* c = m_columns.Get(i);
        lines.append(c->fieldName + separator + c->caption + separator + c->sysName);
    }
}

int firstFreeNumberedName(const QString& prefix, int maxNumber, const QStringList& taken) {
    // A set keeps each look-up cheap. The search needs at most one step more than there are
    // different names in taken, because each number passed over uses up one of them.
    const QSet<QString> used(taken.begin(), taken.end());
    for (int n = 1; n <= maxNumber; ++n)
        if (!used.contains(prefix + QString::number(n)))
            return n;
    // Zero can stand for failure because numbering starts at 1; a maxNumber below 1 ends here at
    // once.
    return 0;
}

} // namespace zq::ui
