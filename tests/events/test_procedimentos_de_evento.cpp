// The event procedures: the event, its person and the drawer's occupation written together, refused
// together, and the drawer operations that keep "a drawer is free exactly when it holds nobody".
#include "EventosDeTeste.h"
#include "platform/db/Transaction.h"

class ProcedimentosDeEvento : public EventosDeTeste {
protected:
    int eventoDeTipo(int tipo, int idGaveta, int idFalecido, bool desocupa, const QDateTime& quando) {
        qrv::db::StoredProc sp(con(), QStringLiteral("SPIqrvEventoCompleto"));
        sp.setValue("@dtEvento", quando);
        sp.setValue("@idTipoEvento", tipo);
        sp.setValue("@idContrato", contrato);
        sp.setValue("@idGaveta", idGaveta);
        sp.setValue("@idUsuario", usuario);
        sp.setValue("@idFalecido", idFalecido);
        sp.setValue("@CadastraFalecido", false);
        sp.setValue("@CadastraMembro", false);
        sp.setValue("@DesocupaGaveta", desocupa);
        sp.execProc();
        return sp.asInteger("@idEvento");
    }
    const QDateTime quando{QDate(2026, 3, 2), QTime(10, 0)};
};

TEST_F(ProcedimentosDeEvento, SepultamentoCadastraOFalecidoEOcupaAGaveta) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    ASSERT_GT(falecido, 0);
    EXPECT_EQ(valor("SELECT nmFalecido FROM qrvFalecido WHERE idFalecido = :f", {{"f", falecido}}).toString(), "Ana Souza");
    EXPECT_EQ(valor("SELECT idCartorio FROM qrvFalecido WHERE idFalecido = :f", {{"f", falecido}}).toInt(), 67);
    EXPECT_EQ(ocupante(g1), falecido);
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", evento}}).toInt(), 0);
}

TEST_F(ProcedimentosDeEvento, GavetaOcupadaRecusaOEventoSemDeixarNada) {
    const int primeiro = sepultamento("Ana Souza", g1, quando);
    try {
        sepultamento("Bruno Lima", g1, quando.addDays(1));
        FAIL() << "a second burial in an occupied drawer was accepted";
    } catch (const qrv::db::DbError& e) {
        EXPECT_EQ(e.message(), "Escolha uma Gaveta Desocupada!");
    }
    // The deceased the refused insert had already written went with it.
    EXPECT_EQ(conta("qrvFalecido"), 1);
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(ocupante(g1), falecidoDoEvento(primeiro));
}

TEST_F(ProcedimentosDeEvento, DuasOcupacoesDaMesmaGavetaUmaERecusada) {
    qrv::db::Connection outra;
    ASSERT_TRUE(outra.open(banco->alvo()));
    // Both clerks saw the drawer free; the first saves and commits, the second saves after.
    ASSERT_EQ(ocupante(g2), 0);
    ASSERT_EQ(teste::valorDaConsulta(outra, "SELECT COUNT(*) FROM qrvGaveta WHERE idGaveta = :g AND idFalecido IS NULL",
                                     {{"g", g2}}).toInt(), 1);
    const int primeiro = qrv::db::inTransaction(con(), [&] { return sepultamento("Ana Souza", g2, quando); });
    {
        qrv::db::Transaction segunda(outra);
        EXPECT_THROW(sepultamento("Bruno Lima", g2, quando, &outra), qrv::db::DbError);
    }
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(conta("qrvFalecido"), 1);
    EXPECT_EQ(ocupante(g2), falecidoDoEvento(primeiro));
}

TEST_F(ProcedimentosDeEvento, ExumacaoQueDesocupaConcluiELiberaAGaveta) {
    const int falecido = falecidoDoEvento(sepultamento("Ana Souza", g1, quando));
    const int exumacao = eventoDeTipo(2, g1, falecido, true, quando.addYears(6));
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", exumacao}}).toInt(), 1);
}

TEST_F(ProcedimentosDeEvento, LiberacaoConfereOOcupanteDaGaveta) {
    const int falecido = falecidoDoEvento(sepultamento("Ana Souza", g1, quando));
    const int exumacao = eventoDeTipo(2, g1, falecido, false, quando.addYears(6));
    EXPECT_EQ(ocupante(g1), falecido);

    // A drawer that meanwhile holds somebody else is refused and nothing changes.
    executa("UPDATE qrvGaveta SET idFalecido = NULL WHERE idGaveta = :g", {{"g", g1}});
    const int outro = falecidoDoEvento(sepultamento("Bruno Lima", g1, quando.addYears(6)));
    qrv::db::StoredProc sp(con(), QStringLiteral("SPUqrvgavetaDesocupa2"));
    sp.setValue("@idGaveta", g1);
    sp.setValue("@idEvento", exumacao);
    EXPECT_THROW(sp.execProc(), qrv::db::DbError);
    EXPECT_EQ(ocupante(g1), outro);
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", exumacao}}).toInt(), 0);

    executa("UPDATE qrvGaveta SET idFalecido = :f WHERE idGaveta = :g", {{"f", falecido}, {"g", g1}});
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", exumacao}}).toInt(), 1);

    // An event that names another drawer is not released.
    sp.setValue("@idGaveta", g2);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}

TEST_F(ProcedimentosDeEvento, MudancaDeGavetaLevaOOcupanteSoParaUmaLivre) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    const int vizinho = falecidoDoEvento(sepultamento("Bruno Lima", g2, quando));
    qrv::db::StoredProc sp(con(), QStringLiteral("SPUqrvEvento_Gaveta"));
    sp.setValue("@idEvento", evento);
    sp.setValue("@idGaveta", g2);
    EXPECT_THROW(sp.execProc(), qrv::db::DbError);
    EXPECT_EQ(ocupante(g1), falecido);
    EXPECT_EQ(ocupante(g2), vizinho);

    sp.setValue("@idGaveta", g3);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(ocupante(g3), falecido);
    EXPECT_EQ(valor("SELECT idGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", evento}}).toInt(), g3);

    // A type that does not occupy a drawer is not moved.
    const int avulso = eventoDeTipo(7, g1, 0, false, quando);
    sp.setValue("@idEvento", avulso);
    sp.setValue("@idGaveta", g2);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}

TEST_F(ProcedimentosDeEvento, AlteracaoDeUmaCopiaVelhaERecusada) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    const auto altera = [&](int versao, const QString& nome) {
        qrv::db::StoredProc sp(con(), QStringLiteral("SPUqrvEventoCompleto2"));
        sp.setValue("@idEvento", evento);
        sp.setValue("@idUsuario", usuario);
        sp.setValue("@dtEvento", quando);
        sp.setValue("@idFalecido", falecido);
        sp.setValue("@idGaveta", g1);
        sp.setValue("@idCartorio", 67);
        sp.setValue("@nmFalecido", nome);
        sp.setValue("@flMasculino", true);
        sp.setValue("@nnVersao", versao);
        sp.execProc();
        return sp.retorno();
    };
    EXPECT_EQ(altera(0, "Ana Souza Lima"), 1);
    try {
        altera(0, "Ana de Souza");
        FAIL() << "a save from a stale copy was accepted";
    } catch (const qrv::db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith("Este evento foi alterado em outra janela")) << e.message().toStdString();
    }
    EXPECT_EQ(valor("SELECT nmFalecido FROM qrvFalecido WHERE idFalecido = :f", {{"f", falecido}}).toString(), "Ana Souza Lima");
    EXPECT_EQ(altera(1, "Ana de Souza"), 1);
}

TEST_F(ProcedimentosDeEvento, ExclusaoDesfazAOcupacao) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    executa("INSERT INTO qrvHistoricoEvento (idEvento, dtHistorico, idUsuario, dsHistorico) VALUES (:e, :d, :u, 'x')",
            {{"e", evento}, {"d", quando}, {"u", usuario}});
    qrv::db::StoredProc sp(con(), QStringLiteral("SPDqrvEvento2"));
    sp.setValue("@idEvento", evento);
    sp.setValue("@idGaveta", g1);
    sp.setValue("@OcupaGaveta", true);
    sp.setValue("@idFalecido", falecido);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(conta("qrvEvento"), 0);
    EXPECT_EQ(conta("qrvFalecido"), 0);
    EXPECT_EQ(conta("qrvHistoricoEvento"), 0);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}

TEST_F(ProcedimentosDeEvento, LiberacaoDasQuarentaEOitoHoras) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    qrv::db::StoredProc sp(con(), QStringLiteral("SPUqrvEventoEdicao"));
    sp.setValue("@idEvento", evento);
    sp.setValue("@idUsuario", usuario);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(valor("SELECT flLiberacaoEditar FROM qrvEvento WHERE idEvento = :e", {{"e", evento}}).toInt(), 1);
    sp.setValue("@idEvento", evento + 99);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}
