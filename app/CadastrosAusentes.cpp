/*
 * Tells the user what is missing when a lookup list is empty, and where it gets registered.
 * MensagemDeCadastroAusente holds the text for each kind of record; the other two functions decide
 * whether that text is needed, one from a row count and the other from the entries of a combo box.
 */
#include "app/CadastrosAusentes.h"

#include "app/Mensagens.h"

#include <QComboBox>

namespace qrv::app {

namespace {

// Message for tables that other programs fill. oQue continues the words "Não há", so it starts in
// lower case and has no full stop; deOnde is a whole sentence without its end mark, because a
// semicolon follows it. The two-argument arg() replaces both markers in one pass, so a percent
// sign inside one text cannot be taken for the other marker.
QString DosSistemasIrmaos(const char* oQue, const char* deOnde) {
    return QStringLiteral("Não há %1. %2; onde nenhum deles usa este banco de dados, importe-os de um "
                          "arquivo CSV com a ferramenta qrv-importa-csv (veja o README).")
        .arg(QString::fromUtf8(oQue), QString::fromUtf8(deOnde));
}

}  // namespace

QString MensagemDeCadastroAusente(CadastroAusente cadastro) {
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a new value gets no message.
    switch (cadastro) {
    case CadastroAusente::TipoDeContrato:
        return QStringLiteral("Não há tipo de contrato cadastrado. Cadastre os tipos em Cadastro > Administrativo > "
                              "Tipo de Contrato.");
    case CadastroAusente::EstadoCivil:
        return QStringLiteral("Não há estado civil cadastrado. Cadastre os estados civis pelo botão ao lado de "
                              "\"Estado Civil\" no Cadastro > Tabelas Gerais > Pessoa Física.");
    // Easily confused with FormaDePagamento below: this one sends the user to a menu of this
    // program, the other to the group's shared register.
    case CadastroAusente::TipoDePagamento:
        return QStringLiteral("Não há forma de pagamento cadastrada para a venda. Cadastre-as em Cadastro > "
                              "Administrativo > Tipo de Pagamento.");
    case CadastroAusente::FormaDePagamento:
        return DosSistemasIrmaos("forma de pagamento cadastrado",
                                 "As formas de pagamento vêm do cadastro geral dos sistemas do grupo");
    case CadastroAusente::DestinoDeProtocolo:
        return DosSistemasIrmaos("destino de protocolo cadastrado", "Os destinos e assuntos vêm do sistema de suporte do grupo");
    case CadastroAusente::TipoDeAnexo:
        return QStringLiteral("Não há tipo de anexo cadastrado. Cadastre os tipos em Cadastro > Administrativo > "
                              "Tipo Anexo.");
    case CadastroAusente::Funcionario:
        return DosSistemasIrmaos("funcionário ativo cadastrado", "Os funcionários vêm do sistema de folha de pagamento do grupo");
    case CadastroAusente::TipoDeJazigo:
        return QStringLiteral("Não há tipo de jazigo cadastrado. Cadastre os tipos em Cadastro > Tabelas Gerais > "
                              "Tipo de Jazigo.");
    case CadastroAusente::Local:
        return QStringLiteral("Não há local cadastrado. Cadastre os locais em Cadastro > Locais > Locais.");
    case CadastroAusente::TipoDePagamentoDaBaixa:
        return DosSistemasIrmaos("tipo de pagamento cadastrado para os documentos da baixa",
                                 "Os tipos de pagamento vêm do sistema financeiro do grupo");
    }
    // Reached only by a value outside the enumerators; the caller then gets an empty text.
    return {};
}

QString MensagemDaEscolhaObrigatoria(const QComboBox& lista, CadastroAusente cadastro, const QString& mensagem) {
    // The prompt itself counts as one item: a count of 1 means no rows were loaded, a count of 2
    // means there was something to choose. The selected entry is not looked at, so call this only
    // after finding the choice missing.
    return lista.count() <= 1 ? MensagemDeCadastroAusente(cadastro) : mensagem;
}

bool AvisaCadastroAusente(int itens, CadastroAusente cadastro) {
    // True means the user has been warned, so the caller can stop there; with 3 items nothing is
    // shown and the result is false.
    if (itens > 0) return false;
    MSG_OK(MensagemDeCadastroAusente(cadastro));
    return true;
}

}  // namespace qrv::app
