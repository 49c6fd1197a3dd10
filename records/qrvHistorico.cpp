/*
 * Writes entries of a contract's history and supplies their wording. Both forms of
 * GravaHistoricoContrato end in one stored procedure call: the first picks the operation code and
 * text for a saved contract, the second takes them ready made. The functions in historico only
 * build texts and touch no database, so a caller composes a text and then passes it on. The
 * writers open no transaction; EmTransacao lets an entry and the change it describes be written
 * together.
 */
#include "records/qrvHistorico.h"

#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace qrv::registros::contratos {

// For a new contract Alteracoes is ignored and the fixed text is written. For a change it is
// passed on even when empty, so a caller that wants no entry for an unchanged contract must not
// call this.
void GravaHistoricoContrato(qrv::db::Connection& con, int idContrato, int idUsuario, bool Inserindo,
                            const QString& Alteracoes) {
    GravaHistoricoContrato(con, idContrato, idUsuario, Inserindo ? kOperacaoInclusao : kOperacaoAlteracao,
                           Inserindo ? historico::NovoCadastro() : Alteracoes);
}

// The type of the fourth argument chooses between the two forms. The code must be a QString: a
// plain string literal converts to bool before it converts to QString, and would select the other
// form.
void GravaHistoricoContrato(qrv::db::Connection& con, int idContrato, int idUsuario, const QString& cdOperacao,
                            const QString& texto) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvHistorico"));
    sp.setValue(QStringLiteral("@idContrato"), idContrato);
    sp.setValue(QStringLiteral("@dsHistorico"), texto);
    sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
    sp.setValue(QStringLiteral("@cdOPeracao"), cdOperacao);
    sp.execProc();
}

// The steps receive the connection on which the transaction is opened; work done through a
// different connection would not be part of it.
void EmTransacao(qrv::db::Connection& con, const std::function<void(qrv::db::Connection&)>& passos) {
    qrv::db::inTransaction(con, [&] { passos(con); });
}

namespace historico {

// Saved entries keep the wording they were written with, so changing a text here, even an accent,
// makes new entries differ from old ones in any search by text.
QString NovoCadastro() { return QStringLiteral("Novo Cadastro de Contrato"); }
QString InclusaoDeProcurador(const QString& nome) { return QStringLiteral("Inclusao de Procurador: ") + nome; }
QString RemocaoDeProcurador(const QString& nome) { return QStringLiteral("Remoção de Procurador: ") + nome; }
QString InclusaoDeAluguel() { return QStringLiteral("INCLUSÃO DE ALUGUEL JAZIGO/GAVETA"); }
QString RemocaoDeAluguel() { return QStringLiteral("REMOÇÃO DE ALUGUEL JAZIGO/GAVETA"); }
// The percentage is added as it comes, with no sign or formatting, so the caller passes it ready
// to show.
QString LiberacaoParcelaUnica(const QString& percentual) {
    return QStringLiteral("Liberação Parcela única: ") + percentual;
}
QString DescontoVendaJazigo(bool Percentual, const QString& valor) {
    // The parentheses are needed because + binds tighter than ?:, and without them the value would
    // be added only to the second text. With Percentual false and "500,00" the result is "Desconto
    // Venda de Jazigo Por Valor: 500,00".
    return (Percentual ? QStringLiteral("Desconto Venda de Jazigo Por Percentual: ")
                       : QStringLiteral("Desconto Venda de Jazigo Por Valor: ")) + valor;
}
QString LiberarLancamentoSemDefinicao() { return QStringLiteral("Liberar Lançamento Manutenção Sem Definição"); }
QString LiberarVencimentoEntrada() { return QStringLiteral("Liberar Vencimento Entrada"); }
QString MigracaoParticularAssociado() { return QStringLiteral("Migração Particular - Associado (Plano JAZIGO 121)"); }
QString MigracaoAssociadoParticular() { return QStringLiteral("Migração Associado - Particular (Plano JAZIGO 121)"); }
QString CancelamentoDeVenda(const QString& motivo) { return QStringLiteral("CANCELAMENTO DE VENDA:") + motivo; }
QString ReativacaoDeVenda(const QString& motivo) { return QStringLiteral("REATIVACAO DE VENDA:") + motivo; }
// Names the sale as well: "12", true and "10" give "Desconto Venda 12 Por Percentual: 10".
QString DescontoVenda(const QString& venda, bool Percentual, const QString& valor) {
    return QStringLiteral("Desconto Venda ") + venda +
           (Percentual ? QStringLiteral(" Por Percentual: ") : QStringLiteral(" Por Valor: ")) + valor;
}
// Both ends of the period are texts placed as given, neither compared nor put in order: "01" and
// "12" end the entry with "Ref.: 01 Até 12".
QString ImpressaoCarneManutencao(const QString& de, const QString& ate) {
    return QStringLiteral("IMPRESSÃO DE CARNÊ - MANUTENÇÃO Ref.: ") + de + QStringLiteral(" Até ") + ate;
}
QString ImpressaoCarneVenda(const QString& de, const QString& ate) {
    return QStringLiteral("IMPRESSÃO DE CARNÊ - VENDA Ref.: ") + de + QStringLiteral(" Até ") + ate;
}
QString Distrato() { return QStringLiteral("Distrato de Contrato"); }
QString ImpressaoDeContrato() { return QStringLiteral("IMPRESSÃO DE CONTRATO"); }
QString AnexadoArquivo(const QString& caminho) { return QStringLiteral("Anexado Arquivo: ") + caminho; }
QString RemocaoDeAnexo(const QString& nome) { return QStringLiteral("Remoção de Arquivo: ") + nome; }
QString RemocaoDeDesconto(const QString& desconto) { return QStringLiteral("Remoção de Desconto: ") + desconto; }
// The bar divides the fixed title from what the user typed. A justification that contains a bar is
// not altered, so only the first bar marks the division.
QString AtivacaoManual(const QString& justificativa) {
    return QStringLiteral("Ativação Manual Contrato |") + justificativa;
}
QString CancelamentoManual(const QString& justificativa) {
    return QStringLiteral("Cancelamento Manual Contrato |") + justificativa;
}
// Only inclusion and alteration are compared; whatever else arrives, an unknown code included, is
// named "Exclusão". A new operation code therefore needs its own test above the last return.
QString NomeDaOperacao(const QString& codigo) {
    if (codigo == kOperacaoInclusao) return QStringLiteral("Inclusão");
    if (codigo == kOperacaoAlteracao) return QStringLiteral("Alteração");
    return QStringLiteral("Exclusão");
}

}  // namespace historico
}  // namespace qrv::registros::contratos
