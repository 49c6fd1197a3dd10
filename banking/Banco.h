#pragma once
// What sets one bank's slips apart, behind one interface: the nosso número with its check digit and
// display form, the free field ("campo livre") of the bar code, the agency/account display text, and
// the bar code and printed line with the bank's code. Each bank is one file (BancoBradesco.cpp,
// BancoItau.cpp, ...) over the pure arithmetic of BoletoCalculo; nothing here reads the database.
//
//   const Banco* banco = BancoPorId(idBanco);             // a slip route's bank, or
//   const Banco* banco = BancoDaConta(idContaBancaria);   // an account of the REST routes
//   const NossoNumero nn = banco->nossoNumero(conta, sequencia);
//   const QString campoLivre = banco->campoLivre(conta, sequencia);
//   const QString cb = banco->codigoBarras(CalculaFatorVencimento(vencimento), campoLivre, valor);
//   const QString linha = banco->linhaDigitavel(cb, conta);
#include "banking/BoletoCalculo.h"

namespace qrv::boleto {

// The account settings a slip is made from, as configured (agency and account may carry their check
// digit after a dash: "1234-5").
struct ContaDoBoleto {
    QString agencia = {};
    QString conta = {};
    QString carteira = {};
    QString convenio = {};  // Banco do Brasil's agreement number
};

// Nosso número (the bank's number of the slip): its check digit and the display form stored with it.
struct NossoNumero {
    QString digito;  // empty when the bank has none
    QString exibicao;
};

// How the classic slip route (GeracaoDeBoleto.h) treats a bank's slips, where banks differ.
struct RegrasDaRotaClassica {
    // The settings row " - Convênio" is read.
    bool leConvenio = false;
    // ...and must be set: the bank builds its numbers from it.
    bool exigeConvenio = false;
    // The wallet whatever the settings say (empty: the " - Carteira" row).
    QString carteiraFixa = {};
    // The document number: the invoice id zero-filled to this width, or the slip's number.
    int digitosDoDocumento = 9;
    bool documentoEhONossoNumero = false;
    // A due date closer than this many days to the server's date moves to today plus these days.
    int diasMinimosAteOVencimento = 0;
    // Beneficiary's and payer's names and address without accents.
    bool semAcentos = false;
    // The instruction lines of a branch with the rule UsarEmpresaCalventa come from the rows
    // "BOLETO ADM CALVENTA - Instrucoes1..6".
    bool instrucoesDaCalventa = true;
    // A payer without postal code takes the configured one; also the configured state, or the street's.
    bool cepPadraoComUF = true;
    // Checks the convênio as read, before any slip is written (raises ErroBoleto); none: not checked.
    void (*conferirConvenio)(const QString& convenio) = nullptr;
    // The slip data query's text is saved (SalvaTextoSQL) under this name.
    QString arquivoDoTextoSQL = {};
};

class Banco {
public:
    virtual ~Banco() = default;

    // The unit's name, for messages ("uBoletoBradesco").
    virtual QString unidade() const = 0;
    // The slip route's bank identifier; 0 for an account of the REST routes that has none.
    virtual int idBanco() const = 0;
    // The bank's code at the head of the bar code ("237"); empty when it comes with the account (the
    // REST routes read it from the account's bank).
    virtual QString codigoBanco() const = 0;

    // The nosso número of the slip number `sequencia` that the bank's slip-number procedure gave.
    virtual NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const = 0;
    // The 25 digits of the bar code after the value, for the slip number `sequencia`; empty for a bank
    // that composes the bar code itself when it registers the slip.
    virtual QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const = 0;
    // The agency/account text printed on the slip and stored with it.
    virtual QString agenciaConta(const QString& agencia, const QString& conta) const = 0;
    // The same text for one slip's account settings (a bank may show its convênio instead).
    virtual QString agenciaContaDoBoleto(const ContaDoBoleto& conta) const { return agenciaConta(conta.agencia, conta.conta); }

    // The bar code with the bank's code, or with `codigoDaConta` where the account gives it.
    QString codigoBarras(const QString& fator, const QString& campoLivre, Money valor,
                         const QString& codigoDaConta = QString()) const;
    // The printed line of one of this bank's bar codes (MontaLinhaDigitavel unless the bank differs).
    virtual QString linhaDigitavel(const QString& codigoBarras, const ContaDoBoleto& conta) const;
    // Where the classic route differs for this bank.
    virtual RegrasDaRotaClassica regrasDaRotaClassica() const { return {}; }
    // The write-off of a slip ("02") is asked of the bank's web interface at once (file 1), not sent
    // in a remittance file.
    virtual bool baixaOnline() const { return false; }

    // Still to come with the routes that exchange files with the banks:
    //   remittance: the lines of a remittance file for the movements queued for this bank;
    //   return: the payments, refusals and charges that a return file of this bank reports.
};

// For the banks' files: the part of a bank that is data (unit, identifier, code, agency/account
// text). Widths of 0 leave the agency and the account as configured.
struct IdentidadeDoBanco {
    QString unidade;
    int idBanco = 0;
    QString codigoBanco = {};
    int larguraAgencia = 0;
    QString separador = QStringLiteral("/");
    int larguraConta = 0;
};

class BancoComIdentidade : public Banco {
public:
    explicit BancoComIdentidade(IdentidadeDoBanco identidade) : m_identidade(std::move(identidade)) {}
    QString unidade() const override { return m_identidade.unidade; }
    int idBanco() const override { return m_identidade.idBanco; }
    QString codigoBanco() const override { return m_identidade.codigoBanco; }
    QString agenciaConta(const QString& agencia, const QString& conta) const override;

private:
    IdentidadeDoBanco m_identidade;
};

// The bank of the slip route `idBanco` (2 Bradesco, 3 Itaú, 4 Banco do Brasil, 6 the cemetery's own
// Bradesco account, 5 and 7 Santander, 9 Grafeno, 13 Safra, 14 Sofisa, 15 C6, 26 to 28 the REST accounts 5 to 7); nullptr for an
// identifier without a route here.
const Banco* BancoPorId(int idBanco);
// The bank of an account of the REST routes (finContaBancaria: 2 to 4 Itaú, 5 BMP, 6 BV, 7 QI);
// nullptr for any other account.
const Banco* BancoDaConta(int idContaBancaria);

// The banks, one per file.
const Banco& BancoBradesco();
const Banco& BancoBradescoQuorvanel();  // bank 6: Bradesco's layout, its own display text
const Banco& BancoItau();
const Banco& BancoBB();
const Banco& BancoGrafeno();
const Banco& BancoSofisa();
const Banco& BancoSantander();            // bank 5, the administrative account
const Banco& BancoSantanderQuorvanel();   // bank 7, the cemetery's own account
const Banco& BancoSafra();
const Banco& BancoC6();
const Banco& BancoItauApi();   // REST accounts 2 to 4
const Banco& BancoBmp();       // REST account 5, bank 26
const Banco& BancoBv();        // REST account 6, bank 27
const Banco& BancoQi();        // REST account 7, bank 28

}  // namespace qrv::boleto
