#pragma once

#include <QDate>

namespace zq::finance {

class TfmMain;

// "Võlgade probleemseks kandmine": overdue sales debts up to a date the user
// gives (yesterday at the latest, in an open finance period) move to their
// problem accounts.
void RunVolgadeProbleemseksKandmine(TfmMain& main);
// "Viiviste arvutus": penalty interest on the overdue debts of the problem
// accounts.
void RunViivisteArvutus(TfmMain& main);
// "Loenda dokumendiread": the document rows added this month, in the previous
// month and earlier, in one message.
void RunLoendaDokumendiread(TfmMain& main);
// The text of that message.
QString DokumendiReadText(int seeKuu, int eelmKuu, int varem);

} // namespace zq::finance
