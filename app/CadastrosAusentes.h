#pragma once
// What a clerk registers, and where, when a list that a window needs is empty: the reference tables
// of this program have their register in the main menu; the sister programs' tables (payroll, the
// help-desk destinations, the group's payment forms and the payment types of a write-off's documents)
// are filled by those programs, or by the import tool qrv-importa-csv where none of them shares the
// database (README).
#include <QString>

class QComboBox;

namespace qrv::app {

enum class CadastroAusente {
    TipoDeContrato,
    EstadoCivil,
    TipoDePagamento,
    FormaDePagamento,
    DestinoDeProtocolo,
    TipoDeAnexo,
    Funcionario,
    TipoDeJazigo,
    Local,
    TipoDePagamentoDaBaixa,
};

// The message: what is missing and where it is registered.
QString MensagemDeCadastroAusente(CadastroAusente cadastro);

// Shows that message (information icon) when `itens` is 0 and says whether it did.
bool AvisaCadastroAusente(int itens, CadastroAusente cadastro);

// What a required pick list left on its first item ("-- ESCOLHA ...") says: where its rows are
// registered when it holds no other item, else `mensagem`.
QString MensagemDaEscolhaObrigatoria(const QComboBox& lista, CadastroAusente cadastro, const QString& mensagem);

}  // namespace qrv::app
