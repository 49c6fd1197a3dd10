// Slip cancellation: the decision tables of the dispatcher's CancelarBoletos and of the Bradesco
// routes' own cancellations on both slip kinds (the administrative and the own Bradesco account),
// the routes queued without a look at the slip, the identifiers that cancel nothing, an error shown
// with nothing left half done, two workstations at once queueing one "02", a registration the
// remittance run takes into its file meanwhile, and marking printed.
#include "BoletosDeTeste.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/BoletoUnificado.h"
#include "banking/CancelamentoDeBoleto.h"
#include "banking/RotasDeBoleto.h"

#include <functional>

using namespace qrv::boleto;

namespace {

// A slip's state before the cancellation: its printed flag and its movements (code, file).
struct Movimento {
    const char* codigo;
    QVariant arquivo;  // Null: waiting for a remittance file
};
const QVariant kNaFila;
const QVariant kArquivo(15);

struct Caso {
    const char* nome;
    bool impresso;
    std::vector<Movimento> movimentos;
    bool resultado;
    enum { Nada, Excluido, Cancelado } efeito;
};

class CancelamentoDeBoleto : public BoletosDeTeste {
protected:
    // Runs each case on a new slip of `tabela` through `cancela`, and checks what stayed.
    void confere(const QString& tabela, const std::vector<Caso>& casos, const std::function<bool(int)>& cancela) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(tabela.toStdString() + ": " + c.nome);
            const int id = boleto(tabela, c.impresso);
            for (const Movimento& m : c.movimentos) movimento(tabela, id, m.codigo, m.arquivo);
            const int antes = movimentosDe(tabela, id);
            const int cancelamentosAntes = movimentosDe(tabela, id, "02");
            dialogos->limpa();
            EXPECT_EQ(cancela(id), c.resultado);
            EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
            EXPECT_FALSE(con().inTransaction());
            const bool existe = conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idBoleto = :b").arg(tabela), {{"b", id}}) == 1;
            switch (c.efeito) {
            case Caso::Nada:
                EXPECT_TRUE(existe);
                EXPECT_EQ(movimentosDe(tabela, id), antes);
                break;
            case Caso::Excluido:
                EXPECT_FALSE(existe);
                EXPECT_EQ(movimentosDe(tabela, id), 0);
                break;
            case Caso::Cancelado:
                EXPECT_TRUE(existe);
                EXPECT_EQ(movimentosDe(tabela, id), antes + 1);
                EXPECT_EQ(movimentosDe(tabela, id, "02"), cancelamentosAntes + 1);
                EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1ArquivoRemessa WHERE idBoleto = :b AND "
                                               "cdMovimento = '02' AND idArquivoRemessa IS NULL AND idUsuarioMovimento = :u")
                                    .arg(tabela),
                                {{"b", id}, {"u", kUsuario}}),
                          1);
                break;
            }
        }
    }
    int movimentosDe(const QString& tabela, int id, const char* codigo = nullptr) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1ArquivoRemessa WHERE idBoleto = :b%2")
                         .arg(tabela, codigo ? QStringLiteral(" AND cdMovimento = :c") : QString()),
                     codigo ? QVariantMap{{"b", id}, {"c", codigo}} : QVariantMap{{"b", id}});
    }
};

TEST_F(CancelamentoDeBoleto, DispatcherDecisionTable) {
    const std::vector<Caso> casos{
        {"não impresso, registro na fila", false, {{"01", kNaFila}}, true, Caso::Excluido},
        {"impresso, registro na fila", true, {{"01", kNaFila}}, true, Caso::Cancelado},
        {"não impresso, registro enviado", false, {{"01", kArquivo}}, true, Caso::Cancelado},
        {"registrado online", false, {{"PX", QVariant(1)}}, true, Caso::Cancelado},
        {"sem movimentos", false, {}, false, Caso::Nada},
        {"impresso sem movimentos", true, {}, true, Caso::Cancelado},
        {"enviado e já cancelado em arquivo", false, {{"01", kArquivo}, {"02", kArquivo}}, true, Caso::Cancelado},
        {"enviado com cancelamento na fila", false, {{"01", kArquivo}, {"02", kNaFila}}, false, Caso::Nada},
        {"impresso com cancelamento na fila", true, {{"01", kNaFila}, {"02", kNaFila}}, false, Caso::Nada},
    };
    for (int idBanco : {2, 6, 4, 9, 14, 26})
        confere(RotaPorId(idBanco)->tabela, casos, [idBanco](int id) { return CancelarBoletos(idBanco, id); });
    EXPECT_FALSE(CancelarBoletos(2, 987654));
}

TEST_F(CancelamentoDeBoleto, BradescoRoutesDecisionTable) {
    const std::vector<Caso> casos{
        {"não impresso, registro na fila", false, {{"01", kNaFila}}, true, Caso::Excluido},
        {"impresso, registro na fila", true, {{"01", kNaFila}}, true, Caso::Cancelado},
        {"impresso, registro enviado e cancelado", true, {{"01", kArquivo}, {"02", kArquivo}}, true, Caso::Cancelado},
        {"não impresso, registro enviado", false, {{"01", kArquivo}}, true, Caso::Cancelado},
        {"já cancelado", false, {{"01", kArquivo}, {"02", kArquivo}}, false, Caso::Nada},
        {"cancelamento na fila", false, {{"01", kArquivo}, {"02", kNaFila}}, false, Caso::Nada},
        {"dois enviados, um cancelado", false, {{"01", kArquivo}, {"01", kArquivo}, {"02", kArquivo}}, true,
         Caso::Cancelado},
        {"registrado online não conta", false, {{"PX", QVariant(1)}}, false, Caso::Nada},
        {"sem movimentos", false, {}, false, Caso::Nada},
    };
    confere("braBoleto", casos, [](int id) { return CancelaBoletoBradesco(id); });
    confere("braBoletoQuorvanel", casos, [](int id) { return CancelaBoletoBradescoQuorvanel(id); });
    EXPECT_FALSE(CancelaBoletoBradesco(987654));
    EXPECT_FALSE(CancelaBoletoBradescoQuorvanel(987654));
}

// Routes 17 to 19: the cancellation is queued without a look at the slip's state.
TEST_F(CancelamentoDeBoleto, RoutesWithoutGenerationQueueStraightAway) {
    const std::vector<Caso> casos{
        {"sem movimentos", false, {}, true, Caso::Cancelado},
        {"registro na fila", false, {{"01", kNaFila}}, true, Caso::Cancelado},
        {"cancelamento na fila", false, {{"02", kNaFila}}, false, Caso::Nada},
    };
    for (int idBanco : {17, 18, 19})
        confere(RotaPorId(idBanco)->tabela, casos, [idBanco](int id) { return CancelarBoletos(idBanco, id); });
}

TEST_F(CancelamentoDeBoleto, IdentifiersThatCancelNothing) {
    const int id = boleto("braBoleto", true);
    for (int idBanco : {0, 1, 8, 30, -1}) {
        EXPECT_FALSE(CancelarBoletos(idBanco, id)) << idBanco;
    }
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoArquivoRemessa"), 0);
    // A printed BV slip is written off at the bank: without a credential row for its account the bank
    // cannot be asked, the user is told so, and no "02" claims a write-off the bank never heard of.
    const int bv = insere("INSERT INTO finBoleto (idFatura, idBanco, nnNossoNumero, flImpresso) VALUES (1, 27, '1', 1) "
                          "RETURNING idBoleto", {});
    EXPECT_FALSE(CancelarBoletos(27, bv));
    EXPECT_TRUE(dialogos->mostrou("ERRO: O boleto " + QString::number(bv) + " não tem conta com credencial da interface do BV"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM finBoletoArquivoRemessa WHERE cdMovimento = '02'"), 0);
}

// An error is shown with its text, and what the cancellation did before it is taken back.
TEST_F(CancelamentoDeBoleto, AnErrorIsShownAndNothingIsLeftHalfDone) {
    const int id = boleto("bbBoleto", false);
    movimento("bbBoleto", id, "01", kNaFila);
    // The slip cannot go (a row that refers to it, as a return line would); its movement stays too.
    const bool sqlite = con().backend() == qrv::db::Backend::SQLite;
    if (sqlite) {
        con().execRaw("CREATE TRIGGER trFalha BEFORE DELETE ON bbBoleto BEGIN SELECT RAISE(ABORT, 'boleto preso'); END");
    } else {
        con().execRaw("CREATE FUNCTION fnFalha() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'boleto preso'; END $$ "
                      "LANGUAGE plpgsql");
        con().execRaw("CREATE TRIGGER trFalha BEFORE DELETE ON bbBoleto FOR EACH ROW EXECUTE FUNCTION fnFalha()");
    }
    EXPECT_FALSE(CancelarBoletos(4, id));
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("ERRO: ")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(movimentosDe("bbBoleto", id), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM bbBoleto WHERE idBoleto = :b", {{"b", id}}), 1);
    EXPECT_FALSE(con().inTransaction());
}

// Two workstations cancelling the same slip at once: one "02", one true.
TEST_F(CancelamentoDeBoleto, TwoWorkstationsAtOnceQueueOneCancellation) {
    struct Situacao {
        const char* nome;
        bool impresso;
        const char* movimento;
        QVariant arquivo;
        RegraDeCancelamento regra;
    };
    const Situacao situacoes[] = {
        {"impresso", true, "01", kNaFila, RegraDeCancelamento::Unificada},
        {"enviado", false, "01", kArquivo, RegraDeCancelamento::Unificada},
        {"enviado, rota Bradesco", false, "01", kArquivo, RegraDeCancelamento::Bradesco},
        {"na fila", false, "01", kNaFila, RegraDeCancelamento::Unificada},
    };
    for (const Situacao& s : situacoes) {
        SCOPED_TRACE(s.nome);
        const int id = boleto("braBoleto", s.impresso);
        movimento("braBoleto", id, s.movimento, s.arquivo);
        ResultadoDoCancelamento resultados[2]{};
        QString falhas[2];
        emDuasConexoes(
            [&](qrv::db::Connection& c, int i) {
                resultados[i] =
                    CancelaBoleto(c, {.rota = RotaPorId(2), .idBoleto = id, .idUsuario = kUsuario, .regra = s.regra});
            },
            falhas);
        ASSERT_TRUE(falhas[0].isEmpty()) << falhas[0].toStdString();
        ASSERT_TRUE(falhas[1].isEmpty()) << falhas[1].toStdString();
        const int feitos = (resultados[0] != ResultadoDoCancelamento::NadaFeito) +
                           (resultados[1] != ResultadoDoCancelamento::NadaFeito);
        EXPECT_EQ(feitos, 1);
        if (s.arquivo.isNull() && !s.impresso) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto WHERE idBoleto = :b", {{"b", id}}), 0);
        } else {
            EXPECT_EQ(movimentosDe("braBoleto", id, "02"), 1);
        }
    }
}

// The remittance run, outside the program, takes the slip's waiting registration into its file while a
// clerk cancels the slip: the cancellation waits for the run's commit and then queues a "02" for the
// slip the bank now knows, instead of deleting the slip and the movement that went in the file.
TEST_F(CancelamentoDeBoleto, ARegistrationTakenIntoAFileMeanwhileIsCancelledNotDeleted) {
    const int id = boleto("braBoleto", false);
    movimento("braBoleto", id, "01", kNaFila);
    // The run's connection, its file written and not yet committed.
    qrv::db::Connection remessa;
    ASSERT_TRUE(remessa.open(banco->alvo()));
    qrv::db::Transaction arquivo(remessa);
    qrv::db::Query carimbo(remessa);
    carimbo.setSql("UPDATE braBoletoArquivoRemessa SET idArquivoRemessa = 15 WHERE idBoleto = :b AND idArquivoRemessa IS NULL");
    ASSERT_EQ(carimbo.bind("b", id).exec(), 1);

    ResultadoDoCancelamento resultado = ResultadoDoCancelamento::NadaFeito;
    const QString falha = enquantoARemessaGrava(arquivo, [&](qrv::db::Connection& c) {
        resultado = CancelaBoleto(c, {.rota = RotaPorId(2), .idBoleto = id, .idUsuario = kUsuario});
    });
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_EQ(resultado, ResultadoDoCancelamento::CancelamentoNaFila);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto WHERE idBoleto = :b", {{"b", id}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '01' "
                    "AND idArquivoRemessa = 15",
                    {{"b", id}}),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02' "
                    "AND idArquivoRemessa IS NULL",
                    {{"b", id}}),
              1);
}

// A generated slip: deleted while only its registration waits; once printed, cancelled with "02".
TEST_F(CancelamentoDeBoleto, GeneratedSlipsAndThePrintedMark) {
    configuraConta("BOLETO ADM BRADESCO", "1234-5", "0012345-6", "09");
    QString erro;
    const int f1 = fatura(15000, QDate(2025, 3, 15));
    ASSERT_TRUE(GerarBoleto(2, f1, idLogradouro, true, "Ana", "52998224725", "1", 1, "BOLETO ADM", erro)) << erro.toStdString();
    const int b1 = valor("SELECT idBoleto FROM braBoleto WHERE idFatura = :f", {{"f", f1}}).toInt();
    EXPECT_TRUE(CancelarBoletos(2, b1));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoArquivoRemessa"), 0);

    const int f2 = fatura(15000, QDate(2025, 3, 15));
    ASSERT_TRUE(GerarBoleto(2, f2, idLogradouro, true, "Ana", "52998224725", "1", 1, "BOLETO ADM", erro)) << erro.toStdString();
    const int b2 = valor("SELECT idBoleto FROM braBoleto WHERE idFatura = :f", {{"f", f2}}).toInt();
    MarcaBoletoImpresso(2, b2);
    EXPECT_EQ(conta("SELECT flImpresso FROM vwBoletoUnificado WHERE idBanco = 2 AND idBoleto = :b", {{"b", b2}}), 1);
    EXPECT_TRUE(CancelarBoletos(2, b2));
    EXPECT_FALSE(CancelarBoletos(2, b2));  // its "02" still waits for a file
    EXPECT_EQ(movimentosDe("braBoleto", b2, "01"), 1);
    EXPECT_EQ(movimentosDe("braBoleto", b2, "02"), 1);
    EXPECT_TRUE(dialogos->mensagens().empty());
    // Marking a slip of no route, or one that does not exist, reaches the caller as an error.
    EXPECT_THROW(MarcaBoletoImpresso(30, b2), std::exception);
    EXPECT_THROW(MarcaBoletoImpresso(2, 987654), std::exception);
}

}  // namespace
