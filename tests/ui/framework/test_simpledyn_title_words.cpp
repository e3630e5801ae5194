// A list print's column title that is too wide for its narrow column wraps
// between its words: the column is widened to the title's longest word,
// and the wider columns beside it give up the room.

#include "core/db/memdataset.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/window_services.h"
#include "ui/report/elements.h"
#include "ui/report/page.h"
#include "ui/report/prepared.h"
#include "ui/report/textmeasure.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::db::FieldType;
using zq::db::MemDataSet;
using namespace zq::report;

TEST(SimpleDynTitleWords, ANarrowColumnsTwoWordTitleWrapsBetweenTheWords) {
    const QString title = QStringLiteral("Põhivara nimi");
    zq::ui::TWindowServices services;
    MemDataSet rows;
    // Three wide text columns leave the short-coded one a share narrower
    // than "Põhivara" at the titles' font.
    const struct {
        const char* name;
        QString label;
        int displayWidth;
    } fields[] = {{"NIMI", title, 1},
                  {"KIRJELDUS_1", QStringLiteral("Kirjeldus"), 200},
                  {"KIRJELDUS_2", QStringLiteral("Kirjeldus"), 200},
                  {"KIRJELDUS_3", QStringLiteral("Kirjeldus"), 200}};
    for (const auto& spec : fields) {
        zq::db::Field& f = rows.addField(QLatin1String(spec.name), FieldType::VarChar, 250);
        f.setDisplayLabel(spec.label);
        f.setDisplayWidth(spec.displayWidth);
    }
    rows.open();
    rows.append();
    rows.field(0)->setValue(QStringLiteral("Sülearvuti"));
    rows.post();
    zq::ui::TfmSimpleDynQReport rep(services);
    rep.SetMasterData(&rows, {}, 0, true, false, true, false);

    std::vector<ReportLabel*> heads;
    for (const auto& e : rep.ColumnHeaderBand1->elements())
        if (auto* label = dynamic_cast<ReportLabel*>(e.get()))
            heads.push_back(label);
    ASSERT_EQ(heads.size(), 4u);
    ReportLabel* narrow = heads[0];
    ASSERT_EQ(narrow->caption(), title);
    FontTable fonts;
    const int font = fonts.add(narrow->font());
    TextMeasurer measure(fonts);
    const double word = measure.textWidth(font, QStringLiteral("Põhivara"));
    EXPECT_GE(narrow->width(), word) << "the column holds the title's longest word";
    EXPECT_LT(narrow->width(), measure.textWidth(font, title)) << "but not the whole title";
    EXPECT_TRUE(narrow->wordWrap());
    // The columns still end within the page header, left to right.
    for (size_t i = 1; i < heads.size(); ++i)
        EXPECT_GT(heads[i]->left(), heads[i - 1]->left() + heads[i - 1]->width() - 1e-9);
    EXPECT_LE(heads.back()->left() + heads.back()->width(),
              zq::ui::TfmBaasQReport::px(rep.pageHeaderWidth()) + 1e-6);

    // Printed, the title reads as its two words, one on each line.
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    pages->renderAll();
    const Page& page = *pages->page(0);
    std::vector<std::pair<double, QString>> lines;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Text && !it.text.isEmpty() && title.contains(it.text))
            lines.emplace_back(it.rect.top(), it.text);
    std::sort(lines.begin(), lines.end());
    QStringList texts;
    for (const auto& l : lines)
        texts << l.second;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Põhivara"), QStringLiteral("nimi")}));
}

} // namespace
} // namespace zq::test
