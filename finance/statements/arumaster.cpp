/*
 * Keeps an owning list of lines with three services on top: reading and writing the list as a
 * count followed by the line records, stepping through the visible lines, and searching formulas
 * for references to a line. NewRida decides which class of line LoadLines creates, and IsVisible
 * decides which lines the iteration stops at, so a derived class steers both by overriding them.
 * The searches work on TAruMasterRida lines alone and pass over plain sub-lines.
 */
#include "finance/statements/arumaster.h"

#include "core/util/stream_str.h"
#include "core/util/translation.h"
#include "finance/statements/aru_codes.h"
#include "finance/statements/aruanne_io.h"
#include "finance/statements/arumasterrida.h"

#include <memory>

using namespace zq::util;

namespace zq::statements {

TAruMaster::~TAruMaster() {
    TAruMaster::Clear();
}

void TAruMaster::Clear() {
    // The lines must be deleted before the base call drops the pointers to them. The visible
    // position is reset too, since it would otherwise point into the old list.
    for (TAruRida* line : m_items)
        delete line;
    Vektor::Clear();
    m_visiblePos = -1;
}

bool TAruMaster::IsVisible(int) const {
    return true;
}

void TAruMaster::LoadFromStream(QIODevice& stream) {
    LoadLines(stream);
}

void TAruMaster::SaveToStream(QIODevice& stream) {
    SaveLines(stream);
}

int TAruMaster::VisibleCount() const {
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (IsVisible(i))
            ++n;
    return n;
}

TAruRida* TAruMaster::FirstVisible() {
    m_visiblePos = -1;
    return NextVisible();
}

TAruRida* TAruMaster::NextVisible() {
    int i = m_visiblePos + 1;
    while (i < Count() && !IsVisible(i))
        ++i;
    // At the end the position rests at Count(), so CurrentVisible gives nullptr and further calls
    // stay there until FirstVisible starts again.
    m_visiblePos = i < Count() ? i : Count();
    return Peek(m_visiblePos);
}

TAruRida* TAruMaster::CurrentVisible() const {
    return Peek(m_visiblePos);
}

TAruRida* TAruMaster::VisibleAt(int n) const {
    if (n < 0 || n >= Count())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (IsVisible(i) && n-- == 0)
            return Peek(i);
    return nullptr;
}

int TAruMaster::ColumnCount() const {
    return 0;
}

QString TAruMaster::GetTitleString(int, int) const {
    return {};
}

bool TAruMaster::IsColumnTitleRow(const TAruRida*) const {
    return false;
}

bool TAruMaster::IsColumnShown(int) const {
    return true;
}
// From here on the base getters answer with their own qualified name, except GetEsitusValuuta and
// GetEsitusValuutaStr, which give an empty text. Such a name in the output points to a getter that
// was not overridden.
QString TAruMaster::GetPeriood() const {
    return QStringLiteral("TAruMaster::GetPeriood");
}
QString TAruMaster::GetVPeriood() const {
    return QStringLiteral("TAruMaster::GetVPeriood");
}
QString TAruMaster::GetLeping() const {
    return QStringLiteral("TAruMaster::GetLeping");
}
QString TAruMaster::GetProjekt() const {
    return QStringLiteral("TAruMaster::GetProjekt");
}
QString TAruMaster::GetObjekt() const {
    return QStringLiteral("TAruMaster::GetObjekt");
}
QString TAruMaster::GetAruTitle() const {
    return QStringLiteral("TAruMaster::GetAruTitle");
}
QString TAruMaster::GetEsitusValuuta() const {
    return {};
}
QString TAruMaster::GetEsitusValuutaStr() const {
    return {};
}
QString TAruMaster::GetAlgusKuupStr() const {
    return QStringLiteral("TAruMaster::GetAlgusKuupStr");
}
QString TAruMaster::GetLopuKuupStr() const {
    return QStringLiteral("TAruMaster::GetLopuKuupStr");
}
QString TAruMaster::GetVPAlgusKuupStr() const {
    return QStringLiteral("TAruMaster::GetVPAlgusKuupStr");
}
QString TAruMaster::GetVPLopuKuupStr() const {
    return QStringLiteral("TAruMaster::GetVPLopuKuupStr");
}
QString TAruMaster::GetDetRidadeExpSummad() const {
    return QStringLiteral("TAruMaster::GetDetRidadeExpSummad");
}

void TAruMaster::LoadLines(QIODevice& stream) {
    Clear();
    qint32 count = 0;
    readAt(_("ridade arv"), [&] {
        count = readInt32FromStream(stream);
        // The count is checked against the smallest record size of this version before any line is
        // created, so an impossible number is reported as damage with the number in the message.
        // The fixed limit below applies even when the stream is long enough.
        try {
            checkStreamCount(stream, count, minLineRecordBytes(GetVersion()));
        } catch (const EZQError& e) {
            throw EAruDamaged(_("võimatu ridade arv %1").arg(count), e.detail());
        }
        if (count > kMaxAruLines)
            throw EAruDamaged(_("liiga palju ridu (%1)").arg(count),
                              QStringLiteral("at most %1 lines").arg(kMaxAruLines));
    });
    for (int i = 0; i < count; ++i) {
        // The unique_ptr owns the line until it has been read completely, so a failed read frees
        // it. Lines inserted earlier stay in the container.
        std::unique_ptr<TAruRida> line(NewRida());
        readAt(_("rida %1").arg(i + 1), [&] { line->LoadFromStream(stream); });
        Insert(line.release());
    }
}

void TAruMaster::SaveLines(QIODevice& stream) {
    writeInt32ToStream(stream, Count());
    for (TAruRida* line : m_items)
        line->SaveToStream(stream);
}

TAruMasterRida* TAruMaster::lineAt(int index) const {
    return dynamic_cast<TAruMasterRida*>(Peek(index));
}

bool TAruMaster::FindDependentLine(DependentSearch& search, SearchResume& resume, bool includeSelf) const {
    // The line found by index is kept in search, so a repeated call with the same object does not
    // look it up again.
    if (!search.line)
        search.line = lineAt(search.lineIndex);
    if (!search.line)
        return false;
    QString pattern = lineRefPrefix(search.line->ReaNr);
    if (search.tokenCode != 0)
        pattern += AruTokenText(search.tokenCode);
    for (; resume.lineIndex < Count(); ++resume.lineIndex, resume.column = 0) {
        const TAruMasterRida* line = lineAt(resume.lineIndex);
        if (!line || (line == search.line && !includeSelf))
            continue;
        while (resume.column < kSumCount) {
            // The column advances before the test. A hit in Sum[2] therefore leaves resume.column
            // at 3, which is both the number of the column that hit and the index where the next
            // call goes on.
            const QString& formula = line->Sum[static_cast<size_t>(resume.column++)];
            if (isCalculatedFormula(formula) && formula.contains(pattern))
                return true;
        }
    }
    return false;
}

bool TAruMaster::ListDependentLines(TAruMasterRida* line, QStringList* list) const {
    if (list)
        list->clear();
    DependentSearch search;
    search.lineIndex = IndexOf(line);
    search.line = line;
    SearchResume resume;
    bool none = true;
    while (FindDependentLine(search, resume, false)) {
        none = false;
        // Without a list the yes or no is all that is asked, so the first hit ends the search.
        if (!list)
            break;
        const TAruMasterRida* hit = lineAt(resume.lineIndex);
        list->append(QStringLiteral("Rida: ") + QString::number(hit->ReaNr) + QStringLiteral("  Summa: ") +
                     AruTokenText(resume.column));
    }
    return none;
}

} // namespace zq::statements
