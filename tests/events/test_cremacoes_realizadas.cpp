// The cremations report: the period to the end of its second day, the kind filter, the start and end
// times with the duration, a member row with the person and the members, and the printed list; the
// duration function on its own.
#include "CremacoesDeTeste.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/ufrmImpCremacaoRealizadas.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "support/ArquivosLidos.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qrv::janelas;

namespace {

// Drives the cremations report window against cremations saved by the insert procedure, and checks
// what is listed, printed or refused. A test first saves cremations, then opens the window through
// the registry. One helper fills in the period and kind, presses the view button and returns the
// rows left in the report query. The print preview is modal, so its handler is queued before the
// click and exports the PDF while the preview is open. The last test leaves the window aside and
// calls the SQL duration function directly.
class CremacoesRealizadas : public CremacoesDeTeste {
protected:
    // A cremation written by the insert procedure: of a body (`nome`) or of a member (`nome`, `membros`).
    int cremacao(const QDateTime& inicio, const QDateTime& fim, const QString& nome, const QString& membros = {}) {
        qrv::eventos::DadosDaCremacao d;
        // An empty `membros` decides both the event type and the `Falecido` flag, so the two
        // agree: "Ana Souza" alone gives type 20 with the flag on, and "Pedro Lima" with "Mão
        // direita" gives type 21 with it off.
        d.idTipoEvento = membros.isEmpty() ? 20 : 21;
        d.idPessoaSignatario = joana;
        d.idLogradouroSignatario = rua;
        d.dtEvento = inicio;
        d.dtEventoFinal = fim;
        d.Falecido = membros.isEmpty();
        d.nmFalecido = nome;
        d.nmPessoa = nome;
        d.nmMembros = membros;
        d.nnCremacaoForno = 12;
        d.cdMicroFilmagem = "MF-1";
        d.nmOperador = "Carlos Forno";
        qrv::db::StoredProc sp(con(), "SPIqrvCremacao");
        qrv::eventos::PreencheCremacao(sp, d, true);
        sp.execProc();
        // The new id is read back from the procedure's parameter, so this must come after
        // `execProc`.
        return sp.asInteger("@idCremacao");
    }
    std::unique_ptr<TfrmImpCremacaoRealizadas> janela() {
        std::unique_ptr<TfrmImpCremacaoRealizadas> j(
            dynamic_cast<TfrmImpCremacaoRealizadas*>(RegistroDeJanelas::procura("TfrmImpCremacaoRealizadas")->cria()));
        // The `unique_ptr` owns the window. With delete-on-close left on, closing it would free it
        // once in Qt and again here.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        return j;
    }
    // The rows listed for the period and kind, with the printed text in `texto`.
    QStringList listadas(TfrmImpCremacaoRealizadas& j, const QString& de, const QString& ate, int tipo, QString* texto = nullptr) {
        j.edtDe->setText(de);
        j.edtAte->setText(ate);
        qrv::ui::marcaOpcao(*j.rgTipoCremacao, tipo);
        QString t;
        dialogos->aoAbrirModal([this, &j, &t](QDialog&) {
            // The counter gives a new file name to each preview, so text read from one PDF cannot
            // come from an earlier run.
            const QString pdf = pasta.filePath(QStringLiteral("cremacoes%1.pdf").arg(++pdfs));
            j.frxReport.exportPdf(pdf);
            // Runs of blanks and line breaks become single spaces, which lets a search such as
            // "09:00 10:45 01:45" match values printed in separate columns.
            t = teste::textoDoPdf(pdf).simplified();
            return 0;
        });
        j.btnVisualizar->click();
        if (texto) *texto = t;
        QStringList r;
        auto& q = j.qryRelatorio;
        // A query that was never opened gives the same empty list as a period without cremations,
        // so an empty result alone does not tell the two apart.
        if (!q.isOpen()) return r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const char* c : {"dtEvento", "HoraIni", "HoraFim", "nnTempo", "nmFalecido", "nnCremacaoForno"}) v << q.asString(c);
            r << v.join('|');
        }
        return r;
    }
    QTemporaryDir pasta;
    int pdfs = 0;
};

QDateTime em(int dia, int hora, int minuto = 0) { return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto)); }

}  // namespace

TEST_F(CremacoesRealizadas, ThePeriodTheKindAndTheDurationsAreListedAndPrinted) {
    cremacao(em(1, 9), em(1, 10, 45), "Ana Souza");
    // Starts inside the period and ends after it, at 01:10 on the 6th. It is expected in the list,
    // so the start decides. It is also saved before the 08:00 cremation of the same day but
    // expected after it, which shows the order by start time.
    cremacao(em(5, 23, 30), em(6, 1, 10), "Pedro Lima", "Mão direita");
    cremacao(em(5, 8), em(5, 8), "Rui Alves");
    // Midnight of the 6th is the first instant outside a period ending on the 5th, so this row
    // must stay out of every case.
    cremacao(em(6, 0), em(6, 2), "Fora do Período");
    auto j = janela();
    // The month of the server date by default.
    EXPECT_EQ(j->edtDe->text(), "01/03/2026");
    EXPECT_EQ(j->edtAte->text(), "31/03/2026");
    QString texto;
    const QString ana = "01/03/2026|09:00|10:45|01:45|Ana Souza|12";
    const QString pedro = "05/03/2026|23:30|01:10|01:40|Pedro Lima | Mão direita|12";
    const QString rui = "05/03/2026|08:00|08:00|00:00|Rui Alves|12";
    struct Caso {
        QString de, ate;
        int tipo;
        QStringList linhas;
    };
    // Kind 0 lists both kinds, 1 the members and 2 the bodies. One window serves all the cases, so
    // a new search must replace the rows of the one before, down to the empty last case.
    const QList<Caso> casos = {
        {"01/03/2026", "05/03/2026", 0, {ana, rui, pedro}},
        {"01/03/2026", "05/03/2026", 1, {pedro}},
        {"01/03/2026", "05/03/2026", 2, {ana, rui}},
        {"05/03/2026", "05/03/2026", 0, {rui, pedro}},
        {"02/03/2026", "04/03/2026", 0, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(listadas(*j, c.de, c.ate, c.tipo), c.linhas) << c.de.toStdString() << " " << c.ate.toStdString() << " " << c.tipo;
    listadas(*j, "01/03/2026", "05/03/2026", 0, &texto);
    // Covers all the searches above, so a period with no cremations must also pass without a
    // message.
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    for (const char* trecho : {"Cremações Realizadas", "Período: 01/03/2026 a 05/03/2026", "Ana Souza", "Pedro Lima | Mão direita",
                               "09:00 10:45 01:45", "Carlos Forno", "Total de cremações: 3"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
}

TEST_F(CremacoesRealizadas, AWrongOrReversedPeriodIsRefusedWithAMessage) {
    auto j = janela();
    struct Caso {
        const char* de;
        const char* ate;
        const char* mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"01/03/2026", "31/02/2026", "A Data Digitada é inválida!", "edtAte"},
        {"32/01/2026", "05/03/2026", "A Data Digitada é inválida!", "edtDe"},
        {"05/03/2026", "01/03/2026", "A data final do período é anterior à data inicial!", "edtAte"},
    };
    for (const Caso& c : casos) {
        // Clears the previous message, since two cases in a row expect the same text and the old
        // one would satisfy the check.
        dialogos->limpa();
        j->edtDe->setText(c.de);
        j->edtAte->setText(c.ate);
        j->btnVisualizar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.de << " " << c.ate;
        // The focus must land on the field to correct: the one with the impossible date, or the
        // end date when the period is reversed. No focus at all compares as an empty name.
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), QString::fromUtf8(c.foco)) << c.de;
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
}

TEST_F(CremacoesRealizadas, TheDurationFunctionGivesHoursAndMinutesOnBothBackends) {
    struct Caso {
        QVariant inicio, fim;
        QVariant esperado;
    };
    // Hours go past 24 instead of turning into days: from 08:00 on the 1st to 09:05 on the 3rd is
    // 49:05. Only whole elapsed minutes count, so 08:00:59 to 08:01:30 is 31 seconds and gives
    // 00:00 although the minute changes. An end before the start, or a null end, gives NULL.
    const QList<Caso> casos = {
        {em(1, 9), em(1, 10, 45), "01:45"},
        {em(1, 23, 30), em(2, 1, 10), "01:40"},
        {em(1, 8), em(3, 9, 5), "49:05"},
        {QDateTime(QDate(2026, 3, 1), QTime(8, 0, 59)), QDateTime(QDate(2026, 3, 1), QTime(8, 1, 30)), "00:00"},
        {em(1, 10), em(1, 9), QVariant()},
        {em(1, 10), QVariant(QMetaType(QMetaType::QDateTime)), QVariant()},
    };
    for (const Caso& c : casos) {
        const QVariant r = valor("SELECT fnCalculaDuracao(:i, :f)", {{"i", c.inicio}, {"f", c.fim}});
        // NULL is spelled out as text on both sides, so it cannot pass for an empty string.
        EXPECT_EQ(r.isNull() ? QString("NULL") : r.toString(), c.esperado.isNull() ? QString("NULL") : c.esperado.toString())
            << c.inicio.toString().toStdString() << " " << c.fim.toString().toStdString();
    }
}
