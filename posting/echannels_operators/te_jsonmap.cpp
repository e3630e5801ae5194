#include "posting/echannels_operators/te_jsonmap.h"

namespace zq::echannels {

using zq::util::EZQError;

TE_JsonBase::TE_JsonBase(QString name, bool required)
    : Name(std::move(name))
    , Required(required) {}

TE_JsonBase::~TE_JsonBase() = default;

void TE_BaseMapedField::Serialise(QStringList& lines, const QString& indent, bool more) {
    lines << FormatLine(indent, more);
}

// A required member raises when absent or null; one that is not required
// then takes the empty value. An object or array raises either way.
TE_BaseMapedInt::TE_BaseMapedInt(QString name, int* target, bool required)
    : TE_BaseMapedField(std::move(name), required)
    , Target(target) {}

void TE_BaseMapedInt::Deserialise(const TEJsonWrapper&, const TEJsonNode* node) {
    *Target = Required ? TEJsonWrapper::GetInt(node, Name) : TEJsonWrapper::GetIntDef(node, Name, 0);
}

void TE_BaseMapedInt::Clear() {
    *Target = 0;
}

QString TE_BaseMapedInt::FormatLine(const QString& indent, bool more) const {
    return zq::util::JsonIntPair(indent, Name, *Target, more);
}

TE_BaseMapedBool::TE_BaseMapedBool(QString name, bool* target, bool required)
    : TE_BaseMapedField(std::move(name), required)
    , Target(target) {}

void TE_BaseMapedBool::Deserialise(const TEJsonWrapper&, const TEJsonNode* node) {
    *Target = Required ? TEJsonWrapper::GetBool(node, Name) : TEJsonWrapper::GetBoolDef(node, Name, false);
}

void TE_BaseMapedBool::Clear() {
    *Target = false;
}

QString TE_BaseMapedBool::FormatLine(const QString& indent, bool more) const {
    return zq::util::JsonBoolPair(indent, Name, *Target, more);
}

TE_BaseMapedString::TE_BaseMapedString(QString name, QString* target, bool required)
    : TE_BaseMapedField(std::move(name), required)
    , Target(target) {}

void TE_BaseMapedString::Deserialise(const TEJsonWrapper&, const TEJsonNode* node) {
    *Target = Required ? TEJsonWrapper::GetStr(node, Name) : TEJsonWrapper::GetStrDef(node, Name, QString());
}

void TE_BaseMapedString::Clear() {
    Target->clear();
}

QString TE_BaseMapedString::FormatLine(const QString& indent, bool more) const {
    return zq::util::JsonStringPair(indent, Name, *Target, more);
}

QStringList SplitJsonExcludedNames(const QString& excluded) {
    QStringList names;
    const auto separator = [](QChar c) { return c == u',' || c.isSpace(); };
    qsizetype i = 0;
    const qsizetype n = excluded.size();
    while (i < n) {
        if (separator(excluded[i])) {
            ++i;
            continue;
        }
        QString name;
        if (excluded[i] == u'"') {
            ++i;
            while (i < n) {
                if (excluded[i] == u'"') {
                    if (i + 1 < n && excluded[i + 1] == u'"') {
                        name += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += excluded[i++];
            }
        } else {
            while (i < n && !separator(excluded[i]))
                name += excluded[i++];
        }
        names << name;
    }
    return names;
}

void CheckJsonRootForReading(bool root) {
    if (!root)
        throw EZQError(QStringLiteral("This form of deserialisation is allowed only for root-element"));
}

void CheckJsonRootForWriting(bool root) {
    if (!root)
        throw EZQError(QStringLiteral("This form of serialisation is allowed only for root-element"));
}

TE_JsonMap::TE_JsonMap(bool required)
    : TE_JsonBase(QString(), required) {}

TE_JsonMap::~TE_JsonMap() = default;

void TE_JsonMap::Deserialise(const TEJsonWrapper& wrapper, const TEJsonNode* node) {
    DeserialiseExcept(wrapper, node, QString());
}

void TE_JsonMap::DeserialiseExcept(const TEJsonWrapper& wrapper, const TEJsonNode* node,
                                   const QString& excluded) {
    const TEJsonNode* own = Name.isEmpty() || Root ? node : TEJsonWrapper::FindPath(node, Name);
    if (!own) {
        if (Required)
            throw EZQError(QStringLiteral("Required element ") + Name + QStringLiteral(" not found"));
        Clear();
        return;
    }
    const QStringList skip = excluded.trimmed().isEmpty() ? QStringList() : SplitJsonExcludedNames(excluded);
    for (const auto& field : Fields) {
        if (skip.contains(field->GetName(), Qt::CaseInsensitive))
            continue;
        field->Deserialise(wrapper, own);
    }
}

void TE_JsonMap::DeserialiseLines(const QStringList& lines) {
    DeserialiseLinesExcept(lines, QString());
}

void TE_JsonMap::DeserialiseLinesExcept(const QStringList& lines, const QString& excluded) {
    CheckJsonRootForReading(Root);
    TEJsonWrapper wrapper;
    wrapper.ParseStrings(lines);
    DeserialiseExcept(wrapper, wrapper.Top(), excluded);
}

void TE_JsonMap::DeserialiseText(const QString& text) {
    DeserialiseTextExcept(text, QString());
}

void TE_JsonMap::DeserialiseTextExcept(const QString& text, const QString& excluded) {
    DeserialiseLinesExcept(text.split(u'\n'), excluded);
}

void TE_JsonMap::Serialise(QStringList& lines, const QString& indent, bool more) {
    if (Root)
        lines.clear();
    if (!Name.isEmpty())
        lines << indent + u'"' + Name + QStringLiteral("\" : ");
    lines << indent + u'{';
    const QString inner = indent + JsonIndentUnit;
    for (size_t i = 0; i < Fields.size(); ++i)
        Fields[i]->Serialise(lines, inner, i + 1 < Fields.size());
    lines << indent + (more ? QStringLiteral("},") : QStringLiteral("}"));
}

void TE_JsonMap::SerialiseRoot(QStringList& lines) {
    CheckJsonRootForWriting(Root);
    Serialise(lines, QString(), false);
}

void TE_JsonMap::Clear() {
    for (const auto& field : Fields)
        field->Clear();
}

int TE_JsonMap::AddField(std::unique_ptr<TE_JsonBase> field, bool required) {
    field->SetRequired(required);
    Fields.push_back(std::move(field));
    return int(Fields.size()) - 1;
}

int TE_JsonMap::MapInt(const QString& name, int& target, bool required) {
    return AddField(std::make_unique<TE_BaseMapedInt>(name, &target, required), required);
}

int TE_JsonMap::MapBool(const QString& name, bool& target, bool required) {
    return AddField(std::make_unique<TE_BaseMapedBool>(name, &target, required), required);
}

int TE_JsonMap::MapString(const QString& name, QString& target, bool required) {
    return AddField(std::make_unique<TE_BaseMapedString>(name, &target, required), required);
}

} // namespace zq::echannels
