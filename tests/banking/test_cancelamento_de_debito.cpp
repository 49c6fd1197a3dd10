// Automatic-debit cancellation over the four debit banks: the decision table, a query error shown,
// two workstations at once queueing one "1", a registration the remittance run takes into its file
// meanwhile, and the codes that are no debit bank.
#include "BoletosDeTeste.h"
#include "banking/CancelamentoDeDebito.h"

using namespace qrv::boleto;

namespace {

// A null idArquivoRemessa marks a movement that no remittance file has taken yet. The sent one
// below carries a file number, and these tests depend only on it being non-null.
const QVariant kDebitoNaFila;
const QVariant kDebitoEnviado(21);

class CancelamentoDeDebito : public BoletosDeTeste {
protected:
    // The row gets only its invoice and creation time. Movements are added separately, so a debit
    // with no movement at all is a possible starting state.
    int debito(const BancoDeDebito& b) {
        return insere(QStringLiteral("INSERT INTO %1Debito (idFatura, dtGerado) VALUES (1, :d) RETURNING idDebito").arg(b.prefixo),
                      {{"d", kAgora}});
    }
    void movimento(const BancoDeDebito& b, int id, const char* codigo, const QVariant& arquivo) {
        executa(QStringLiteral("INSERT INTO %1DebitoArquivoRemessa (idDebito, idArquivoRemessa, cdMovimento) "
                               "VALUES (:d, :a, :c)").arg(b.prefixo),
                {{"d", id}, {"a", arquivo}, {"c", codigo}});
    }
    // `naFila` turns the condition into "IS NULL" (waiting) or "IS NOT NULL" (already in a file)
    // by filling %2 with nothing or with "NOT ". A null cannot be matched with "=", so the choice
    // has to change the SQL text rather than a bound value.
    int movimentos(const BancoDeDebito& b, int id, const QString& codigo, bool naFila) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1DebitoArquivoRemessa WHERE idDebito = :d AND cdMovimento = :c "
                                    "AND idArquivoRemessa IS %2NULL").arg(b.prefixo, naFila ? "" : "NOT "),
                     {{"d", id}, {"c", codigo}});
    }
    bool existe(const BancoDeDebito& b, int id) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1Debito WHERE idDebito = :d").arg(b.prefixo), {{"d", id}}) == 1;
    }
};

TEST_F(CancelamentoDeDebito, DecisionTableOnEveryDebitBank) {
    struct Mov {
        const char* codigo;
        QVariant arquivo;
    };
    struct Caso {
        const char* nome;
        std::vector<Mov> antes;
        bool resultado;
        bool existeDepois;
        int uns;              // "1" movements after (waiting and sent)
        int zerosNaFila;      // waiting "0" after
    };
    // The rows compare sent "0" movements with "1" movements. One sent and one "1", waiting or
    // sent, leaves nothing to cancel. Two sent and one "1" leaves one open, so a second "1" is
    // queued. A debit is deleted only when its sole "0" still waits; once another "0" has been
    // sent, the debit and its waiting "0" both stay.
    const Caso casos[] = {
        {"registro na fila", {{"0", kDebitoNaFila}}, true, false, 0, 0},
        {"registro enviado", {{"0", kDebitoEnviado}}, true, true, 1, 0},
        {"enviado e cancelado na fila", {{"0", kDebitoEnviado}, {"1", kDebitoNaFila}}, false, true, 1, 0},
        {"enviado e cancelado em arquivo", {{"0", kDebitoEnviado}, {"1", kDebitoEnviado}}, false, true, 1, 0},
        {"dois enviados, um cancelado", {{"0", kDebitoEnviado}, {"0", kDebitoEnviado}, {"1", kDebitoEnviado}}, true, true, 2, 0},
        {"enviado e outro na fila", {{"0", kDebitoEnviado}, {"0", kDebitoNaFila}}, true, true, 1, 1},
        {"sem movimentos", {}, false, true, 0, 0},
    };
    for (const BancoDeDebito& b : BancosDeDebito())
        for (const Caso& c : casos) {
            SCOPED_TRACE(b.nome.toStdString() + ": " + c.nome);
            const int id = debito(b);
            for (const Mov& m : c.antes) movimento(b, id, m.codigo, m.arquivo);
            // Taken before the call, so that the check further down measures the increase. With
            // two sent and one cancelled in a file it is 0 before and 1 after, while the total of
            // "1" movements goes from 1 to 2.
            const int unsNaFilaAntes = movimentos(b, id, "1", true);
            EXPECT_EQ(CancelarDebito(b.idBancoDebito, id), c.resultado);
            EXPECT_EQ(existe(b, id), c.existeDepois);
            EXPECT_EQ(movimentos(b, id, "1", true) + movimentos(b, id, "1", false), c.uns);
            EXPECT_EQ(movimentos(b, id, "0", true), c.zerosNaFila);
            // True has two meanings: the debit was deleted, or a "1" was queued. Only the second
            // leaves a new movement to inspect, hence the second condition.
            if (c.resultado && c.existeDepois) {
                EXPECT_EQ(movimentos(b, id, "1", true), unsNaFilaAntes + 1);
                // Filtering on user and time singles out the row the cancellation wrote, because
                // the movements prepared by this fixture are inserted without either. The count
                // stays 1 even where an earlier "1" exists.
                EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1DebitoArquivoRemessa WHERE idDebito = :d AND "
                                               "cdMovimento = '1' AND idUsuarioMovimento = :u AND dtMovimento = :t")
                                    .arg(b.prefixo),
                                {{"d", id}, {"u", kUsuario}, {"t", kAgora}}),
                          1);
            }
            EXPECT_FALSE(con().inTransaction());
        }
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // The named routines are the same routine on their bank's tables.
    const BancoDeDebito& bb = *BancoDeDebitoPorId(4);
    const int id = debito(bb);
    movimento(bb, id, "0", kDebitoEnviado);
    EXPECT_TRUE(CancelarDebitoBB(id));
    // No debit was created with this id, so the answer is false, without a message being required
    // or checked. Codes 5 and 0 below fail earlier, for want of a debit bank.
    EXPECT_FALSE(CancelarDebitoBradesco(id + 1000));
    EXPECT_FALSE(CancelarDebito(5, id));
    EXPECT_FALSE(CancelarDebito(0, id));
}

TEST_F(CancelamentoDeDebito, AQueryErrorIsShown) {
    const BancoDeDebito& itau = *BancoDeDebitoPorId(3);
    const int id = debito(itau);
    // Only the movement table goes. The debit's own table remains, so the last check can still
    // prove that the failed cancellation did not delete the debit.
    con().execRaw("DROP TABLE itauDebitoArquivoRemessa");
    EXPECT_FALSE(CancelarDebitoItau(id));
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("ERRO: ")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // Matters for the next line too: on PostgreSQL a transaction with a failed statement refuses
    // further queries until it is rolled back.
    EXPECT_FALSE(con().inTransaction());
    EXPECT_TRUE(existe(itau, id));
}

TEST_F(CancelamentoDeDebito, TwoWorkstationsAtOnceQueueOneCancellation) {
    const BancoDeDebito& caixa = *BancoDeDebitoPorId(1);
    const int id = debito(caixa);
    movimento(caixa, id, "0", kDebitoEnviado);
    ResultadoDoCancelamentoDeDebito resultados[2]{};
    QString falhas[2];
    // Each callback writes only the slot of its own index, so the two runs share no result. What
    // they do share is the debit, and the database has to put them in order.
    emDuasConexoes([&](qrv::db::Connection& c, int i) { resultados[i] = CancelaDebito(c, caixa, id, kUsuario); }, falhas);
    ASSERT_TRUE(falhas[0].isEmpty()) << falhas[0].toStdString();
    ASSERT_TRUE(falhas[1].isEmpty()) << falhas[1].toStdString();
    // Adding the two comparisons gives 0, 1 or 2. Two would mean both saw the sent "0" as still
    // open, and zero that each gave way to the other. The row count below confirms it in the table
    // itself.
    EXPECT_EQ((resultados[0] == ResultadoDoCancelamentoDeDebito::CancelamentoNaFila) +
                  (resultados[1] == ResultadoDoCancelamentoDeDebito::CancelamentoNaFila),
              1);
    EXPECT_EQ(movimentos(caixa, id, "1", true), 1);
}

// The remittance run, outside the program, takes the debit's waiting registration into its file while a
// clerk cancels the debit: the cancellation waits for the run's commit and then queues a "1" for the
// debit the bank now knows, instead of deleting the debit and the movement that went in the file.
TEST_F(CancelamentoDeDebito, ARegistrationTakenIntoAFileMeanwhileIsCancelledNotDeleted) {
    const BancoDeDebito& bb = *BancoDeDebitoPorId(4);
    const int id = debito(bb);
    movimento(bb, id, "0", kDebitoNaFila);
    // The run's connection, its file written and not yet committed.
    qrv::db::Connection remessa;
    // The run needs a connection of its own: an uncommitted change and its lock hold back only
    // other sessions, not the one that made them.
    ASSERT_TRUE(remessa.open(banco->alvo()));
    qrv::db::Transaction arquivo(remessa);
    qrv::db::Query carimbo(remessa);
    carimbo.setSql("UPDATE bbDebitoArquivoRemessa SET idArquivoRemessa = 21 WHERE idDebito = :d AND idArquivoRemessa IS NULL");
    // One affected row proves that the stamp is in place before the cancellation starts. With
    // none, the cancellation would find a waiting "0" and rightly delete the debit, and the test
    // would show nothing.
    ASSERT_EQ(carimbo.bind("d", id).exec(), 1);

    // Starts at the value that fails the check below, so a callback that never ran cannot pass for
    // a queued cancellation.
    ResultadoDoCancelamentoDeDebito resultado = ResultadoDoCancelamentoDeDebito::NadaFeito;
    const QString falha = enquantoARemessaGrava(arquivo, [&](qrv::db::Connection& c) {
        resultado = CancelaDebito(c, bb, id, kUsuario);
    });
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_EQ(resultado, ResultadoDoCancelamentoDeDebito::CancelamentoNaFila);
    EXPECT_TRUE(existe(bb, id));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM bbDebitoArquivoRemessa WHERE idDebito = :d AND cdMovimento = '0' "
                    "AND idArquivoRemessa = 21",
                    {{"d", id}}),
              1);
    EXPECT_EQ(movimentos(bb, id, "1", true), 1);
}

}  // namespace
