// The help-desk protocol procedures on their own: numbering (also from two connections at once), the
// checks each one repeats before writing, and the stored names of attachments.
#include "ProtocolosDeTeste.h"
#include "app/ChavesDeArmazenamento.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QSet>
#include <functional>
#include <thread>

using qrv::db::StoredProc;
using qrv::app::NomeArmazenado;
using qrv::app::NomeSemCarimbo;
using qrv::app::TPastaDaNuvem;

namespace {

// Calls the stored procedures without any window and judges them by their return value, 1 for done
// and -1 for refused, and by what the tables hold afterwards. The procedures must keep the rules
// by themselves, because the data can change between a check in a window and the write.
class ProcedimentosDeProtocolo : public ProtocolosDeTeste {
protected:
    // Sets only the parameters given in the map, by name, and returns the procedure's code. A test
    // that needs an output parameter, such as the new key, uses StoredProc directly.
    int retornoDe(const QString& procedimento, const QVariantMap& valores) {
        StoredProc sp(con(), procedimento);
        for (auto it = valores.begin(); it != valores.end(); ++it) sp.setValue(it.key(), it.value());
        sp.execProc();
        return sp.retorno();
    }
};

TEST_F(ProcedimentosDeProtocolo, InsertNumbersProtocolsInOrderAndIgnoresAGivenNumber) {
    const int a = insereProtocolo("Primeiro");
    StoredProc sp(con(), "SPIproProtocolo2");
    // The procedure must ignore this number: the row ends up with 2, the next after the first
    // protocol.
    sp.setValue("@nnProtocolo", 500);
    sp.setValue("@dsTitulo", "Segundo");
    sp.setValue("@idSolicitante", kMaria);
    sp.setValue("@idStatusSolicitacao", 1);
    sp.setValue("@idStatusProducao", 1);
    sp.setValue("@idAssunto", kImpressora);
    // Sixty characters for a column of 50: the insert succeeds and keeps the first 50.
    sp.setValue("@dsEMail", QString(60, 'e'));
    sp.execProc();
    ASSERT_EQ(sp.retorno(), 1);
    // The new key is an output parameter, so it is there only after execProc().
    const int b = sp.asInteger("@idProtocolo");
    EXPECT_EQ(numeroDe(a), 1);
    EXPECT_EQ(numeroDe(b), 2);
    // No date given: now on the server. A text longer than its column keeps the column's width.
    EXPECT_EQ(valor("SELECT dtProtocolo FROM proProtocolo WHERE idProtocolo = :id", {{"id", b}}).toDateTime(), kAgora);
    EXPECT_EQ(valor("SELECT dsEmail FROM proProtocolo WHERE idProtocolo = :id", {{"id", b}}).toString(), QString(50, 'e'));
}

TEST_F(ProcedimentosDeProtocolo, InsertRefusesWhatTheWindowShouldHaveChecked) {
    // A complete set of values that the procedure would accept. Each case changes one of them, so
    // the refusal can only come from that one.
    const QVariantMap valido{{"@dsTitulo", "Impressora parada"}, {"@idSolicitante", kMaria}, {"@idStatusSolicitacao", 1},
                             {"@idStatusProducao", 1}, {"@idAssunto", kImpressora}};
    const std::pair<const char*, QVariantMap> casos[] = {
        {"sem título", {{"@dsTitulo", "   "}}},
        {"sem solicitante", {{"@idSolicitante", QVariant()}}},
        {"assunto inexistente", {{"@idAssunto", 999}}},
        {"sem assunto", {{"@idAssunto", QVariant()}}},
        {"status de solicitação inexistente", {{"@idStatusSolicitacao", 2}}},
        {"status de produção inexistente", {{"@idStatusProducao", 7}}},
    };
    for (const auto& [caso, mudanca] : casos) {
        QVariantMap valores = valido;
        // Inserting a map into a map replaces the values of keys already there. It is done on a
        // fresh copy, or the faults of earlier cases would add up.
        valores.insert(mudanca);
        EXPECT_EQ(retornoDe("SPIproProtocolo2", valores), -1) << caso;
    }
    EXPECT_EQ(contagem("proProtocolo"), 0);
    // A refusal takes no number.
    EXPECT_EQ(numeroDe(insereProtocolo("Válido")), 1);
}

// Two threads insert 15 protocols each over connections of their own. Numbers read and increased
// without mutual exclusion would show up as duplicates.
TEST_F(ProcedimentosDeProtocolo, TwoConnectionsNeverGetTheSameNumber) {
    constexpr int kPorConexao = 15;
    const qrv::db::ConnectionTarget alvo = banco->alvo();
    std::vector<int> numeros[2];
    // Each thread writes only to the entry of its own side, and the main thread reads them after
    // both joins, so no lock is needed.
    QString erros[2];
    auto insere = [&](int lado) {
        qrv::db::Connection outra;
        if (!outra.open(alvo, &erros[lado])) return;
        // An exception that leaves a thread's function ends the whole program, so it is kept as
        // text and checked after the join.
        try {
            for (int i = 0; i < kPorConexao; ++i) {
                StoredProc sp(outra, "SPIproProtocolo2");
                sp.setValue("@dsTitulo", QStringLiteral("Lado %1 nº %2").arg(lado).arg(i));
                sp.setValue("@idSolicitante", kMaria);
                sp.setValue("@idStatusSolicitacao", 1);
                sp.setValue("@idStatusProducao", 1);
                sp.setValue("@idAssunto", kImpressora);
                sp.execProc();
                // The number is not taken from the call but read back from the row, through the
                // key just returned.
                qrv::db::Query q(outra);
                q.setSql("SELECT nnProtocolo FROM proProtocolo WHERE idProtocolo = :id");
                q.bind("id", sp.asInteger("@idProtocolo"));
                q.open();
                numeros[lado].push_back(q.asInteger("nnProtocolo"));
            }
        } catch (const std::exception& e) {
            erros[lado] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(insere, 0), b(insere, 1);
    a.join();
    b.join();
    ASSERT_TRUE(erros[0].isEmpty()) << erros[0].toStdString();
    ASSERT_TRUE(erros[1].isEmpty()) << erros[1].toStdString();
    QSet<int> todos;
    for (const auto& lado : numeros)
        for (int n : lado) todos.insert(n);
    // Thirty distinct numbers with 30 as the highest mean that 1 to 30 were all used, without
    // repeats or gaps.
    EXPECT_EQ(todos.size(), 2 * kPorConexao);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 2 * kPorConexao);
}

// The user's answers, (4, 5) for approval and (1, 1) for reproval, are accepted only from work
// status 6. From 11, 1 or 5 they are refused, while the support side's change from 1 to 6 passes.
// An unknown status is refused even from 6.
TEST_F(ProcedimentosDeProtocolo, RequesterAnswersAreTakenOnlyWhileTheProtocolIsConcluded) {
    struct Caso {
        const char* nome;
        int statusProducao;
        int novaSolicitacao, novaProducao;
        int retorno;
    };
    const Caso casos[] = {
        {"aprovação de concluído", 6, 4, 5, 1},
        {"reprovação de concluído", 6, 1, 1, 1},
        {"aprovação de encerrado", 11, 4, 5, -1},
        {"aprovação de aberto", 1, 4, 5, -1},
        {"reprovação de já aprovado", 5, 1, 1, -1},
        {"mudança do suporte", 1, 1, 6, 1},
        {"status inexistente", 6, 9, 5, -1},
    };
    for (const Caso& c : casos) {
        const int id = insereProtocolo(c.nome, kMaria, 1, c.statusProducao);
        EXPECT_EQ(retornoDe("SPUproProtocolo_AlteraStatus",
                            {{"@idProtocolo", id}, {"@idStatusSolicitacao", c.novaSolicitacao}, {"@idStatusProducao", c.novaProducao}}),
                  c.retorno)
            << c.nome;
        const int producao = valor("SELECT idStatusProducao FROM proProtocolo WHERE idProtocolo = :id", {{"id", id}}).toInt();
        // A refusal must leave the work status as it was: the approval of a protocol at 11 returns
        // -1 and the row still holds 11.
        EXPECT_EQ(producao, c.retorno == 1 ? c.novaProducao : c.statusProducao) << c.nome;
    }
    EXPECT_EQ(retornoDe("SPUproProtocolo_AlteraStatus",
                        {{"@idProtocolo", 999}, {"@idStatusSolicitacao", 4}, {"@idStatusProducao", 5}}),
              -1);
}

// Each procedure is called once with a key that does not exist, and the tables are counted to see
// that the refusals wrote nothing.
TEST_F(ProcedimentosDeProtocolo, AttachmentHistoryAndReadingRefuseWhatIsNotThere) {
    const int id = insereProtocolo("Com anexo");
    const QVariantMap anexo{{"@idProtocolo", id}, {"@nmArquivo", "240303140509-0badcafe-a.pdf"}, {"@dsTamanho", "3 bytes"}};
    EXPECT_EQ(retornoDe("SPIproArquivoProtocolo", anexo), 1);
    EXPECT_EQ(retornoDe("SPIproArquivoProtocolo", {{"@idProtocolo", 999}, {"@nmArquivo", "x.pdf"}}), -1);
    EXPECT_EQ(retornoDe("SPIproArquivoProtocolo", {{"@idProtocolo", id}, {"@nmArquivo", " "}}), -1);
    EXPECT_EQ(contagem("proArquivoProtocolo"), 1);
    // Only one row exists at this point, as the count above shows, so the query needs no
    // condition.
    const int idArquivo = valor("SELECT idArquivoProtocolo FROM proArquivoProtocolo").toInt();
    EXPECT_EQ(retornoDe("SPDproArquivoProtocolo", {{"@idArquivoProtocolo", idArquivo}}), 1);
    // The same key a second time: the row is already gone, and that is reported as a refusal and
    // not as success.
    EXPECT_EQ(retornoDe("SPDproArquivoProtocolo", {{"@idArquivoProtocolo", idArquivo}}), -1);

    EXPECT_EQ(retornoDe("SPIproHistorico2", {{"@idProtocolo", 999}, {"@dsHistorico", "x"}}), -1);
    // Here the protocol exists and only the equipment does not, so the two keys are checked
    // separately.
    EXPECT_EQ(retornoDe("SPIproHistorico2", {{"@idProtocolo", id}, {"@dsHistorico", "x"}, {"@idEquipamento", 999}}), -1);
    EXPECT_EQ(contagem("proHistorico"), 0);

    EXPECT_EQ(retornoDe("SPUproProtocolo_RejeicaoLida", {{"@idProtocolo", id}, {"@flRejeicaoLida", true}}), 1);
    EXPECT_EQ(valor("SELECT flRejeicaoLida FROM proProtocolo WHERE idProtocolo = :id", {{"id", id}}).toInt(), 1);
    EXPECT_EQ(retornoDe("SPUproProtocolo_RejeicaoLida", {{"@idProtocolo", 999}, {"@flRejeicaoLida", true}}), -1);
}

TEST(NomesDeAnexo, TheShownNameLosesStampAndSuffix) {
    const std::pair<const char*, const char*> casos[] = {
        {"240303140509-0badcafe-relatorio.pdf", "relatorio.pdf"},       // help-desk stamp and suffix
        {"240303140509123-0badcafe-certidao.pdf", "certidao.pdf"},      // stamp with milliseconds
        {"240303140509-nota_fiscal.xml", "nota_fiscal.xml"},            // stamp alone (older names)
        {"sem_carimbo.txt", "sem_carimbo.txt"},
        {"2403-curto.txt", "2403-curto.txt"},
    };
    // A leading stamp of 12 or 15 digits is dropped, and after it a suffix of eight hexadecimal
    // digits if there is one. "2403-curto.txt" has only four digits in front and stays whole.
    for (const auto& [armazenado, mostrado] : casos) EXPECT_EQ(NomeSemCarimbo(armazenado), mostrado) << armazenado;
    // A full path goes in, but only the file name is kept, with its accents and blanks replaced.
    // The time 14:05:09 of 3 March 2024 becomes 240303140509.
    const QString nome = NomeArmazenado(TPastaDaNuvem::Protocolos, QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)),
                                        "/home/maria/Relatório final.pdf");
    EXPECT_TRUE(nome.startsWith("240303140509-")) << nome.toStdString();
    EXPECT_EQ(NomeSemCarimbo(nome), "Relatorio_final.pdf");
}

}  // namespace
