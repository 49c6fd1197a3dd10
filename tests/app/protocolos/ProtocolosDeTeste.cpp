/*
 * Prepares the data that the protocol tests start from and offers short ways to add to it and read
 * it back. SetUp fixes the clock, inserts the branch, people, users, destinations and subjects,
 * and marks Maria as the logged-in user. Protocols and history entries are then written through
 * stored procedures, while equipment goes in by a plain INSERT; each of these helpers returns the
 * new key, which a test passes on to the next call. The reading helpers query the database or a
 * list widget directly.
 */
#include "ProtocolosDeTeste.h"

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

const QDateTime ProtocolosDeTeste::kAgora(QDate(2024, 3, 3), QTime(14, 5, 9));

namespace {

// For statements that return no rows; those with RETURNING need open() instead, as in
// insereEquipamento.
void executa(qrv::db::Connection& con, const QString& sql, const QVariantMap& params = {}) {
    qrv::db::Query q(con);
    q.setSql(sql);
    q.bind(params);
    q.exec();
}

}  // namespace

void ProtocolosDeTeste::SetUp() {
    TesteComBanco::SetUp();
    // Stops when the base could not prepare the database, since the inserts below would only add
    // misleading errors.
    if (HasFatalFailure()) return;
    defineAgora(kAgora);
    executa(con(), "INSERT INTO tbgFilial (idFilial, nmFilial) VALUES (1, 'Centro')");
    // The two people differ in their contact data: Maria has an e-mail and a general phone but an
    // empty SMS number, João has only the SMS number.
    executa(con(), "INSERT INTO tbgPessoa (idPessoa, nmPessoa, dsEmail, cdFoneSMS, cdTelefones) "
                   "VALUES (7, 'Maria Souza', 'maria@exemplo.com.br', '', '(11) 3333-4444')");
    executa(con(), "INSERT INTO tbgPessoa (idPessoa, nmPessoa, cdFoneSMS) VALUES (8, 'João Lima', '11988887777')");
    executa(con(), "INSERT INTO segUsuario (idPessoa, nmLogin, idFilial) VALUES (7, 'maria', 1)");
    executa(con(), "INSERT INTO segUsuario (idPessoa, nmLogin, idFilial) VALUES (8, 'joao', 1)");
    // The session must agree with the rows above: the same person key, login and branch.
    local->idUsuario = kMaria;
    local->Nome = "Maria Souza";
    local->nmLogin = "maria";
    local->idFilialUsuario = 1;

    const std::pair<int, const char*> destinos[] = {
        {kTecnologia, "Tecnologia"}, {kFinanceiro, "Área Financeira"}, {kDiretoria, "Diretoria"}, {kRecursosHumanos, "Recursos Humanos"}};
    for (const auto& [id, nome] : destinos)
        executa(con(), "INSERT INTO proDestino (idDestino, nmDestino) VALUES (:id, :nome)", {{"id", id}, {"nome", nome}});
    // The spaces around the text of kSistema are stored as they are, so a reader that does not
    // trim will show them.
    const std::tuple<int, const char*, int> assuntos[] = {
        {kImpressora, "Impressora", kTecnologia}, {kSistema, "  Acesso ao sistema  ", kTecnologia},
        {kBoleto, "Boleto", kFinanceiro}, {kReuniao, "Reunião", kDiretoria}};
    for (const auto& [id, nome, destino] : assuntos)
        executa(con(), "INSERT INTO proAssuntoDestino (idAssunto, dsAssunto, idDestino) VALUES (:id, :nome, :destino)",
                {{"id", id}, {"nome", nome}, {"destino", destino}});
}

int ProtocolosDeTeste::insereProtocolo(const QString& titulo, int solicitante, int statusSolicitacao, int statusProducao,
                                       const QDateTime& data, bool rejeicaoLida) {
    // The procedure reports success by returning 1 and hands the new key back through
    // @idProtocolo. A failure is recorded with the title, but the function still returns, so the
    // caller goes on with whatever key it received.
    qrv::db::StoredProc sp(con(), "SPIproProtocolo2");
    sp.setValue("@dtProtocolo", data);
    sp.setValue("@dsTitulo", titulo);
    sp.setValue("@dsTelefone", "1133334444");
    sp.setValue("@dsSolicitacao", "Texto de " + titulo);
    sp.setValue("@idSolicitante", solicitante);
    sp.setValue("@idFilial", 1);
    sp.setValue("@idStatusSolicitacao", statusSolicitacao);
    sp.setValue("@idStatusProducao", statusProducao);
    sp.setValue("@idAssunto", kImpressora);
    sp.setValue("@flRejeicaoLida", rejeicaoLida);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1) << titulo.toStdString();
    return sp.asInteger("@idProtocolo");
}

int ProtocolosDeTeste::insereHistorico(int idProtocolo, const QString& texto, const QDateTime& data,
                                       const QVariant& idEquipamento) {
    qrv::db::StoredProc sp(con(), "SPIproHistorico2");
    sp.setValue("@dtHistorico", data);
    sp.setValue("@dsHistorico", texto);
    // The author is fixed to João, so an entry never comes from the logged-in user.
    sp.setValue("@idUsuario", kJoao);
    sp.setValue("@idProtocolo", idProtocolo);
    sp.setValue("@idEquipamento", idEquipamento);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1) << texto.toStdString();
    return sp.asInteger("@idHistorico");
}

int ProtocolosDeTeste::insereEquipamento(const QString& tombamento, const QString& marca, const QString& modelo,
                                         const QString& descricao) {
    qrv::db::Query q(con());
    q.setSql("INSERT INTO proEquipamento (nnTombamentoDASKOR, nmMarca, dsModelo, dsEquipamento) "
             "VALUES (:t, :m, :mo, :d) RETURNING idEquipamento");
    q.bind("t", tombamento).bind("m", marca).bind("mo", modelo).bind("d", descricao);
    // Opened like a SELECT because RETURNING yields a row holding the generated key.
    q.open();
    return q.asInteger("idEquipamento");
}

int ProtocolosDeTeste::numeroDe(int idProtocolo) {
    return valor("SELECT nnProtocolo FROM proProtocolo WHERE idProtocolo = :id", {{"id", idProtocolo}}).toInt();
}

int ProtocolosDeTeste::contagem(const QString& tabela, const QString& condicao, const QVariantMap& params) {
    // Table and condition become part of the SQL text, and only params are bound. The condition
    // cannot be empty because WHERE is always written, hence the default "1 = 1".
    return valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao, params).toInt();
}

QStringList ProtocolosDeTeste::textos(const QTreeWidget* lista, int coluna) {
    QStringList t;
    // Walks the top-level items only; children of an item are not included.
    for (int i = 0; i < lista->topLevelItemCount(); ++i) t << lista->topLevelItem(i)->text(coluna);
    return t;
}
