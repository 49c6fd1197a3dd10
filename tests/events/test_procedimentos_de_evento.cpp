// The event procedures: the event, its person and the drawer's occupation written together, refused
// together, and the drawer operations that keep "a drawer is free exactly when it holds nobody".
#include "EventosDeTeste.h"
#include "platform/db/Transaction.h"
#include "support/LinhaDaTabela.h"

// Fixture for tests that drive the stored procedures directly and then read the tables back, so
// each one checks the event, the deceased and the drawer as rows and not through a window. Success
// shows as a return value of 1, a request that does not apply as -1, and a refused one as a
// DbError.
class ProcedimentosDeEvento : public EventosDeTeste {
protected:
    // Inserts an event of the given type for a person who already exists, where a burial would
    // register a new one. The new key is an output parameter, so it can be read only after
    // execProc. An idFalecido of 0 is passed for an event without a deceased.
    int eventoDeTipo(int tipo, int idGaveta, int idFalecido, bool desocupa, const QDateTime& quando) {
        qrv::db::StoredProc sp(con(), QStringLiteral("SPIqrvEventoCompleto"));
        preparaInsercao(sp, tipo, idGaveta, quando);
        sp.setValue("@idFalecido", idFalecido);
        sp.setValue("@DesocupaGaveta", desocupa);
        sp.execProc();
        return sp.asInteger("@idEvento");
    }
    // A fixed moment keeps the tests independent of the clock; later events are placed relative to
    // it, so addYears(6) gives 2032-03-02.
    const QDateTime quando{QDate(2026, 3, 2), QTime(10, 0)};
};

TEST_F(ProcedimentosDeEvento, SepultamentoCadastraOFalecidoEOcupaAGaveta) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    // A fatal check, because the queries below all use this key.
    ASSERT_GT(falecido, 0);
    EXPECT_EQ(valor("SELECT nmFalecido FROM qrvFalecido WHERE idFalecido = :f", {{"f", falecido}}).toString(), "Ana Souza");
    EXPECT_EQ(valor("SELECT idCartorio FROM qrvFalecido WHERE idFalecido = :f", {{"f", falecido}}).toInt(), 67);
    // The drawer must hold the very key the event carries; this ties the three rows together.
    EXPECT_EQ(ocupante(g1), falecido);
    // The flag marks an event that freed its drawer, so a burial leaves it at 0.
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", evento}}).toInt(), 0);
}

TEST_F(ProcedimentosDeEvento, GavetaOcupadaRecusaOEventoSemDeixarNada) {
    const int primeiro = sepultamento("Ana Souza", g1, quando);
    try {
        // The second burial is a day later, so it is the occupied drawer that gets it refused and
        // not a clash of dates.
        sepultamento("Bruno Lima", g1, quando.addDays(1));
        // FAIL returns from the test, so a burial that raises nothing cannot pass unnoticed.
        FAIL() << "a second burial in an occupied drawer was accepted";
    } catch (const qrv::db::DbError& e) {
        // The text is compared so that some other database error does not count as the expected
        // refusal.
        EXPECT_EQ(e.message(), "Escolha uma Gaveta Desocupada!");
    }
    // The deceased the refused insert had already written went with it.
    EXPECT_EQ(conta("qrvFalecido"), 1);
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(ocupante(g1), falecidoDoEvento(primeiro));
}

TEST_F(ProcedimentosDeEvento, DuasOcupacoesDaMesmaGavetaUmaERecusada) {
    // A second connection to the same database stands for the other clerk; one connection alone
    // could not show two separate transactions.
    qrv::db::Connection outra;
    ASSERT_TRUE(outra.open(banco->alvo()));
    // Both clerks saw the drawer free; the first saves and commits, the second saves after.
    ASSERT_EQ(ocupante(g2), 0);
    // Asked through the second connection, since what counts is that this clerk also saw the
    // drawer free before the first save.
    ASSERT_EQ(teste::valorDaConsulta(outra, "SELECT COUNT(*) FROM qrvGaveta WHERE idGaveta = :g AND idFalecido IS NULL",
                                     {{"g", g2}}).toInt(), 1);
    // The first burial has to be committed here, or the second connection would not see the drawer
    // as taken.
    const int primeiro = qrv::db::inTransaction(con(), [&] { return sepultamento("Ana Souza", g2, quando); });
    {
        // The block ends this transaction, with no commit called, before the counts below are read
        // on the first connection.
        qrv::db::Transaction segunda(outra);
        EXPECT_THROW(sepultamento("Bruno Lima", g2, quando, &outra), qrv::db::DbError);
    }
    // One event and one deceased are left, and the drawer holds the person of the committed
    // burial.
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(conta("qrvFalecido"), 1);
    EXPECT_EQ(ocupante(g2), falecidoDoEvento(primeiro));
}

TEST_F(ProcedimentosDeEvento, ExumacaoQueDesocupaConcluiELiberaAGaveta) {
    const int falecido = falecidoDoEvento(sepultamento("Ana Souza", g1, quando));
    // Passing true for desocupa makes the insert itself empty the drawer, so no separate release
    // call is needed.
    const int exumacao = eventoDeTipo(2, g1, falecido, true, quando.addYears(6));
    EXPECT_EQ(ocupante(g1), 0);
    // The event records that it was the one that freed the drawer.
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", exumacao}}).toInt(), 1);
}

TEST_F(ProcedimentosDeEvento, LiberacaoConfereOOcupanteDaGaveta) {
    const int falecido = falecidoDoEvento(sepultamento("Ana Souza", g1, quando));
    // The same kind of event without the release: the drawer keeps its occupant until
    // SPUqrvgavetaDesocupa2 is called for it.
    const int exumacao = eventoDeTipo(2, g1, falecido, false, quando.addYears(6));
    EXPECT_EQ(ocupante(g1), falecido);

    // A drawer that meanwhile holds somebody else is refused and nothing changes.
    executa("UPDATE qrvGaveta SET idFalecido = NULL WHERE idGaveta = :g", {{"g", g1}});
    // The drawer was emptied with plain SQL, so the exhumation still names the first deceased and
    // its flag is still 0 while Bruno Lima takes the place.
    const int outro = falecidoDoEvento(sepultamento("Bruno Lima", g1, quando.addYears(6)));
    // Only the drawer and the event are sent, so the person expected in the drawer has to come
    // from the event itself.
    qrv::db::StoredProc sp(con(), QStringLiteral("SPUqrvgavetaDesocupa2"));
    sp.setValue("@idGaveta", g1);
    sp.setValue("@idEvento", exumacao);
    EXPECT_THROW(sp.execProc(), qrv::db::DbError);
    // Both sides are checked, because a refusal that had already set the event's flag would leave
    // it claiming a release that never took place.
    EXPECT_EQ(ocupante(g1), outro);
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", exumacao}}).toInt(), 0);

    // Putting the first deceased back is the only change before the call is repeated with the same
    // parameters, so the occupant alone decides between refusal and release.
    executa("UPDATE qrvGaveta SET idFalecido = :f WHERE idGaveta = :g", {{"f", falecido}, {"g", g1}});
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", exumacao}}).toInt(), 1);

    // An event that names another drawer is not released.
    sp.setValue("@idGaveta", g2);
    sp.execProc();
    // A drawer that is not the event's own comes back as -1 and raises nothing, unlike the wrong
    // occupant above; a caller has to handle both outcomes.
    EXPECT_EQ(sp.retorno(), -1);
}

TEST_F(ProcedimentosDeEvento, MudancaDeGavetaLevaOOcupanteSoParaUmaLivre) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    // The second drawer gets its own occupant so that the first move has a taken target.
    const int vizinho = falecidoDoEvento(sepultamento("Bruno Lima", g2, quando));
    qrv::db::StoredProc sp(con(), QStringLiteral("SPUqrvEvento_Gaveta"));
    sp.setValue("@idEvento", evento);
    sp.setValue("@idGaveta", g2);
    // After the refusal both drawers keep their people: the origin must not be emptied before the
    // target is known to be free.
    EXPECT_THROW(sp.execProc(), qrv::db::DbError);
    EXPECT_EQ(ocupante(g1), falecido);
    EXPECT_EQ(ocupante(g2), vizinho);

    // Only the drawer changes; @idEvento keeps the value set before the refused call.
    sp.setValue("@idGaveta", g3);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(ocupante(g3), falecido);
    // The event must follow the person to the new drawer, or a later release, which compares the
    // event's drawer with the one sent, would answer -1.
    EXPECT_EQ(valor("SELECT idGaveta FROM qrvEvento WHERE idEvento = :e", {{"e", evento}}).toInt(), g3);

    // A type that does not occupy a drawer is not moved.
    const int avulso = eventoDeTipo(7, g1, 0, false, quando);
    sp.setValue("@idEvento", avulso);
    sp.setValue("@idGaveta", g2);
    sp.execProc();
    // The second drawer is still held by the neighbour, yet the answer is -1 and not the
    // exception: the type is judged before the target's occupant.
    EXPECT_EQ(sp.retorno(), -1);
}

TEST_F(ProcedimentosDeEvento, AlteracaoDeUmaCopiaVelhaERecusada) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    // Saves the event as a window would, with the version it read earlier. Each call builds a new
    // StoredProc, so no parameter carries over from one save to the next.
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
    // A new event has version 0. This save matches it and raises it to 1, which is why the same 0
    // is stale in the next call and 1 is accepted at the end.
    EXPECT_EQ(altera(0, "Ana Souza Lima"), 1);
    try {
        altera(0, "Ana de Souza");
        FAIL() << "a save from a stale copy was accepted";
    } catch (const qrv::db::DbError& e) {
        // Only the start of the message is compared, so the test does not depend on the text that
        // follows.
        EXPECT_TRUE(e.message().startsWith("Este evento foi alterado em outra janela")) << e.message().toStdString();
    }
    // The name from the first save is still there, so the refused one wrote nothing to the
    // deceased.
    EXPECT_EQ(valor("SELECT nmFalecido FROM qrvFalecido WHERE idFalecido = :f", {{"f", falecido}}).toString(), "Ana Souza Lima");
    EXPECT_EQ(altera(1, "Ana de Souza"), 1);
}

TEST_F(ProcedimentosDeEvento, ExclusaoDesfazAOcupacao) {
    const int evento = sepultamento("Ana Souza", g1, quando);
    const int falecido = falecidoDoEvento(evento);
    // Gives the event a history row, so the deletion has a dependent row to remove along with the
    // event, the deceased and the occupation.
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
    // The same call again finds no event and answers -1, so deleting twice is reported and raises
    // no error.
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
    // A key that no event has, since this test inserts just one.
    sp.setValue("@idEvento", evento + 99);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}

// Every column of the deceased, as the event procedures leave it.
const QStringList kColunasDoFalecidoDoEvento = {
    "nmFalecido", "dtNascimento", "dtFalecimento", "nmPai", "nmMae", "flMasculino", "qtFilhos", "nmLogradouro",
    "nnEndereco", "nmBairro", "nmCidade", "dsComplementoEndereco", "cdCEP", "dsPontoRefReside", "cdDeclaracaoObito",
    "cdCertidaoObito", "cdLivroObito", "nnFolhaLivroObito", "cdCertidaoObitoMatricula", "dsOutrosDocumentos",
    "dsObservacoes", "dsCausaMorte", "flTanato", "idReligiao", "idParentesco", "idCartorio", "idTipoSepultamento",
    "idLogradouro", "nnLivroSepultamento", "nnPaginaSepultamento", "nnOrdemSepultamento", "cdGuiaSepultamento"};

TEST_F(ProcedimentosDeEvento, OFalecidoEOMembroSaoGravadosInteirosComoEnviados) {
    // Texts trimmed and cut to their width, a blank one kept blank; a date sent as text read as a date; a
    // count or a key of 0 kept; the burial book stays on the event.
    qrv::db::StoredProc sp(con(), QStringLiteral("SPIqrvEventoCompleto"));
    // Fills the parameters common to an insert; those set below are the person's, and any left out
    // are expected as NULL.
    preparaInsercao(sp, 1, g1, quando);
    sp.setValue("@CadastraFalecido", true);
    sp.setValue("@nmFalecido", "  Ana Souza  ");
    // The time of day has to survive: 08:15 is expected back in the column.
    sp.setValue("@dtNascimento", QDateTime(QDate(1950, 1, 2), QTime(8, 15)));
    // A date sent as text becomes midnight of that day.
    sp.setValue("@dtFalecimento", "2026-03-01");
    // An empty text is stored as empty, while nmMae, which is not sent, becomes NULL; the two must
    // not be merged.
    sp.setValue("@nmPai", "");
    sp.setValue("@flMasculino", false);
    sp.setValue("@qtFilhos", 0);
    sp.setValue("@nmLogradouro", "Rua das Flores");
    // Eleven characters for a column of ten: the last one is cut and 1234567890 is stored.
    sp.setValue("@nnEndereco", "12345678901");
    sp.setValue("@dsComplementoEndereco", "   ");
    sp.setValue("@cdDeclaracaoObito", "DO-77");
    sp.setValue("@dsCausaMorte", "Natural");
    sp.setValue("@flTanato", true);
    sp.setValue("@idReligiao", 0);
    sp.setValue("@idCartorio", 67);
    // The guide and the book number are sent, yet both columns of the deceased are expected as
    // NULL.
    sp.setValue("@cdGuiaSepultamento", "G-1");
    sp.setValue("@nnLivroSepultamento", "L-2");
    sp.execProc();
    const int falecido = falecidoDoEvento(sp.asInteger("@idEvento"));
    ASSERT_GT(falecido, 0);
    // The entries follow the order of kColunasDoFalecidoDoEvento, so a column added to that list
    // needs its entry at the same place in both expected lists.
    QStringList esperada{"nmFalecido=Ana Souza", "dtNascimento=1950-01-02 08:15:00", "dtFalecimento=2026-03-01 00:00:00",
                         "nmPai=", "nmMae=NULL", "flMasculino=0", "qtFilhos=0", "nmLogradouro=Rua das Flores",
                         "nnEndereco=1234567890", "nmBairro=NULL", "nmCidade=NULL", "dsComplementoEndereco=", "cdCEP=NULL",
                         "dsPontoRefReside=NULL", "cdDeclaracaoObito=DO-77", "cdCertidaoObito=NULL", "cdLivroObito=NULL",
                         "nnFolhaLivroObito=NULL", "cdCertidaoObitoMatricula=NULL", "dsOutrosDocumentos=NULL",
                         "dsObservacoes=NULL", "dsCausaMorte=Natural", "flTanato=1", "idReligiao=0", "idParentesco=NULL",
                         "idCartorio=67", "idTipoSepultamento=NULL", "idLogradouro=NULL", "nnLivroSepultamento=NULL",
                         "nnPaginaSepultamento=NULL", "nnOrdemSepultamento=NULL", "cdGuiaSepultamento=NULL"};
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvFalecido", "idFalecido", falecido, kColunasDoFalecidoDoEvento), esperada);

    // The update rewrites every column it takes, with the same forms.
    qrv::db::StoredProc u(con(), QStringLiteral("SPUqrvEventoCompleto2"));
    u.setValue("@idEvento", sp.asInteger("@idEvento"));
    u.setValue("@idUsuario", usuario);
    u.setValue("@dtEvento", quando);
    u.setValue("@idFalecido", falecido);
    u.setValue("@idGaveta", g1);
    // Whatever is not sent is cleared: the birth date and the father's name stored above become
    // NULL. A caller must therefore send the whole person and not just the changed fields.
    u.setValue("@nmFalecido", "Ana de Souza");
    u.setValue("@nmMae", " Rita ");
    u.setValue("@flMasculino", false);
    u.setValue("@qtFilhos", 3);
    u.setValue("@cdCEP", "");
    u.setValue("@idParentesco", 0);
    u.setValue("@idTipoSepultamento", 1);
    u.setValue("@nnVersao", 0);
    u.execProc();
    ASSERT_EQ(u.retorno(), 1);
    // flTanato is the exception among the fields left out: it falls back to 0 and not to NULL.
    esperada = QStringList{"nmFalecido=Ana de Souza", "dtNascimento=NULL", "dtFalecimento=NULL", "nmPai=NULL", "nmMae=Rita",
                           "flMasculino=0", "qtFilhos=3", "nmLogradouro=NULL", "nnEndereco=NULL", "nmBairro=NULL",
                           "nmCidade=NULL", "dsComplementoEndereco=NULL", "cdCEP=", "dsPontoRefReside=NULL",
                           "cdDeclaracaoObito=NULL", "cdCertidaoObito=NULL", "cdLivroObito=NULL", "nnFolhaLivroObito=NULL",
                           "cdCertidaoObitoMatricula=NULL", "dsOutrosDocumentos=NULL", "dsObservacoes=NULL",
                           "dsCausaMorte=NULL", "flTanato=0", "idReligiao=NULL", "idParentesco=0", "idCartorio=NULL",
                           "idTipoSepultamento=1", "idLogradouro=NULL", "nnLivroSepultamento=NULL",
                           "nnPaginaSepultamento=NULL", "nnOrdemSepultamento=NULL", "cdGuiaSepultamento=NULL"};
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvFalecido", "idFalecido", falecido, kColunasDoFalecidoDoEvento), esperada);

    // A body member, its blank texts kept blank.
    qrv::db::StoredProc m(con(), QStringLiteral("SPIqrvEventoCompleto"));
    preparaInsercao(m, 6, g2, quando);
    m.setValue("@CadastraMembro", true);
    m.setValue("@nmPessoa", " Carlos Lima ");
    // The member's mother has a parameter name of its own but is stored in the column nmMae.
    m.setValue("@nmMaeMembro", "");
    // Twelve digits are cut to the eleven the column holds.
    m.setValue("@cdCPF", "123456789012");
    m.setValue("@nmMembros", "Braço esquerdo");
    m.execProc();
    // The insert returns only the event's key, so the member is reached through the event's
    // idMembroCorpo.
    const int membro = valor("SELECT idMembroCorpo FROM qrvEvento WHERE idEvento = :e", {{"e", m.asInteger("@idEvento")}}).toInt();
    ASSERT_GT(membro, 0);
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvMembroCorpo", "idMembroCorpo", membro, {"nmPessoa", "nmMae", "cdCPF", "cdRG", "nmMembros"}),
              (QStringList{"nmPessoa=Carlos Lima", "nmMae=", "cdCPF=12345678901", "cdRG=NULL", "nmMembros=Braço esquerdo"}));
}
