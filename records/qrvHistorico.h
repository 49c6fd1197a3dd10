#pragma once
// The contract's history (qrvHistorico): the one writer of its rows (through SPIqrvHistorico), the
// texts every command of the contract and billing windows writes, and the labels under which the
// contract register's tracked controls appear in a change text. Every writer of contract history
// goes through here, so a text is spelled in one place.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace qrv::registros::contratos {

// Operation codes of a history row.
inline const QString kOperacaoInclusao = QStringLiteral("I");
inline const QString kOperacaoAlteracao = QStringLiteral("U");

// Appends one row for the contract, inside the caller's transaction when there is one; throws what
// the procedure raises (DbError). A new contract (Inserindo) gets "Novo Cadastro de Contrato" with
// code "I" whatever Alteracoes holds; any other write the text with code "U".
void GravaHistoricoContrato(qrv::db::Connection& con, int idContrato, int idUsuario, bool Inserindo,
                            const QString& Alteracoes);
// Appends one row with the given text and operation code, as above.
void GravaHistoricoContrato(qrv::db::Connection& con, int idContrato, int idUsuario, const QString& cdOperacao,
                            const QString& texto);

// Runs `passos` in one transaction on `con` (nested in the caller's when there is one); rolls back
// and rethrows on any error, so a command and its history row are written whole or not at all.
void EmTransacao(qrv::db::Connection& con, const std::function<void(qrv::db::Connection&)>& passos);

// The texts of the history rows.
namespace historico {
QString NovoCadastro();                                  // "Novo Cadastro de Contrato"
QString InclusaoDeProcurador(const QString& nome);       // "Inclusao de Procurador: " + name
QString RemocaoDeProcurador(const QString& nome);        // "Remoção de Procurador: " + name
QString InclusaoDeAluguel();                             // "INCLUSÃO DE ALUGUEL JAZIGO/GAVETA"
QString RemocaoDeAluguel();                              // "REMOÇÃO DE ALUGUEL JAZIGO/GAVETA"
QString LiberacaoParcelaUnica(const QString& percentual);
QString DescontoVendaJazigo(bool Percentual, const QString& valor);
QString LiberarLancamentoSemDefinicao();
QString LiberarVencimentoEntrada();
QString MigracaoParticularAssociado();
QString MigracaoAssociadoParticular();
QString CancelamentoDeVenda(const QString& motivo);
QString ReativacaoDeVenda(const QString& motivo);
QString DescontoVenda(const QString& venda, bool Percentual, const QString& valor);
QString ImpressaoCarneManutencao(const QString& de, const QString& ate);
QString ImpressaoCarneVenda(const QString& de, const QString& ate);
QString Distrato();                                      // "Distrato de Contrato"
QString ImpressaoDeContrato();                           // "IMPRESSÃO DE CONTRATO"
QString AnexadoArquivo(const QString& caminho);           // "Anexado Arquivo: " + the file's name
QString RemocaoDeAnexo(const QString& nome);              // "Remoção de Arquivo: " + shown name
QString RemocaoDeDesconto(const QString& desconto);       // "Remoção de Desconto: " + type and value
QString AtivacaoManual(const QString& justificativa);
QString CancelamentoManual(const QString& justificativa);
// How the viewer names an operation code: "Inclusão", "Alteração", anything else "Exclusão".
QString NomeDaOperacao(const QString& codigo);
}  // namespace historico

// The labels (tool tips) of the contract register's tracked controls, as the change text shows
// them, in the window's order of controls.
namespace rotulo {
inline const QString ContratoAntigo = QStringLiteral("Número Contrato Antigo");
inline const QString ContratoPlano = QStringLiteral("Número Contrato Obrim");
inline const QString Local = QStringLiteral("Local");
inline const QString TipoContrato = QStringLiteral("Tipo de Contrato");
inline const QString Plano = QStringLiteral("Plano de Manutenção");
inline const QString Jazigo = QStringLiteral("Jazigo do Contrato");
inline const QString Aquisicao = QStringLiteral("Aquisição Jazigo");
inline const QString Definicao = QStringLiteral("Definição Jazigo");
inline const QString Carencia = QStringLiteral("Carência");
inline const QString InicioManutencao = QStringLiteral("Inicio Manutenção");
inline const QString DiaVencimento = QStringLiteral("Dia Vencimento");
inline const QString Banco = QStringLiteral("Banco Boleto");
inline const QString GeraBoleto = QStringLiteral("Gera Boleto");
inline const QString DescontoEmFolha = QStringLiteral("Desconto em Folha");
inline const QString LancamentoAniversario = QStringLiteral("Lançamento Data Aniversário");
inline const QString Advogado = QStringLiteral("Advogado procurador");
inline const QString TitularPF = QStringLiteral("Titular (PF)");
inline const QString TitularPJ = QStringLiteral("Titular(PJ)");
inline const QString EstadoCivil = QStringLiteral("Estado Civil");
inline const QString EstadoNascimento = QStringLiteral("Estado Nascimento");
inline const QString CidadeNascimento = QStringLiteral("Cidade Nascimento");
inline const QString Email = QStringLiteral("Email");
inline const QString NomePai = QStringLiteral("Nome Pai");
inline const QString NomeMae = QStringLiteral("Nome Mãe");
inline const QString Celular = QStringLiteral("Celular");
inline const QString TipoAposentadoria = QStringLiteral("Tipo Aposentadoria");
inline const QString EstadoResidencia = QStringLiteral("Estado Residência");
inline const QString CidadeResidencia = QStringLiteral("Cidade residência");
inline const QString BairroResidencia = QStringLiteral("Bairro Residência");
inline const QString LogradouroResidencia = QStringLiteral("Logradouro Residência");
inline const QString NumeroResidencia = QStringLiteral("Número Residência");
inline const QString ComplementoResidencia = QStringLiteral("Complemento Residência");
inline const QString PontoRefResidencia = QStringLiteral("Ponto de Referência Residência");
inline const QString EstadoCobranca = QStringLiteral("Estado Cobrança");
inline const QString CidadeCobranca = QStringLiteral("Cidade Cobrança");
inline const QString BairroCobranca = QStringLiteral("Bairro Cobrança");
inline const QString LogradouroCobranca = QStringLiteral("logradouro Cobrança");
inline const QString NumeroCobranca = QStringLiteral("Número Cobrança");
inline const QString ComplementoCobranca = QStringLiteral("Complemento Cobrança");
inline const QString PontoRefCobranca = QStringLiteral("Ponto de Referência Cobrança");
inline const QString CobrarEmDomicilio = QStringLiteral("Cobrar em Domicilio");
inline const QString Cobrador = QStringLiteral("Cobrador");
// "Nascimento", "Falecimento", "Apelido", "CPF", "RG", "Sexo", "Telefones", "Religião" and
// "Profissão" are labelled with their own captions.
}  // namespace rotulo

}  // namespace qrv::registros::contratos
