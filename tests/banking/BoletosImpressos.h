/*
 * Builds the rows a printed slip draws on and offers the steps from invoice to PDF text. SetUp
 * inserts parents before children and keeps their keys in members, which the later inserts and
 * helpers read. A test creates an invoice with parcela or parcelaDaVenda, passes its key to
 * geraBoleto, and can then check the stored row through doBoleto. Once the test has a PDF, le
 * reads it back, using the temporary folder for its working files.
 */
#pragma once
// Slips to print: a branch, a holder with a contract (plan, address with complement and reference
// point) and a buyer with a sale of two items, their invoices and the Bradesco account whose
// classic route makes their slips; and the printed PDF read back (text and bar codes).
#include "BoletosDeTeste.h"
#include "banking/BoletoUnificado.h"
#include "platform/core/Money.h"
#include "support/ArquivosLidos.h"

#include <QTemporaryDir>

class BoletosImpressos : public BoletosDeTeste {
protected:
    // Both documents are bare digits with valid check digits. The buyer's CNPJ has the same digits
    // as the payee's in configuraConta, which is written there with its mask.
    static constexpr const char* kCpfTitular = "52998224725";
    static constexpr const char* kCnpjComprador = "11222333000181";

    // The base must run first: it creates the street whose key, idLogradouro, goes into the
    // contract and the sale.
    void SetUp() override {
        BoletosDeTeste::SetUp();
        // A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(pasta.isValid());
        local->Versao = "4.2.1";
        // The prefix is the "BOLETO ADM" that geraBoleto passes plus the bank's name. No convenio
        // is given, so no such row is written.
        configuraConta("BOLETO ADM BRADESCO", "1234-5", "0012345-6", "09");
        filial = insere("INSERT INTO tbgFilial (nmFilial, cdTelefones, cdTelefonesFilialPlantao) "
                        "VALUES ('Unidade Campinas', '(19) 3232-4545', '(19) 99999-0000') RETURNING idFilial", {});
        plano = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, vlParcela) VALUES ('Manutenção Mensal', 48.9) "
                       "RETURNING idPlanoManutencao", {});
        titular = pessoa("Maria José da Silva", true);
        // Needs filial and plano already filled in, since novoContrato reads both members; earlier
        // they would still be 0.
        contrato = novoContrato(1234, titular);
        comprador = pessoa("Floricultura Ipê Ltda", false);
        const int tipo = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Produto') RETURNING idTipoItem", {});
        const int lapide = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES ('Lápide de granito', :t) RETURNING idItem",
                                  {{"t", tipo}});
        const int vaso = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES ('Vaso de bronze', :t) RETURNING idItem",
                                {{"t", tipo}});
        // The sale shares the contract's street but has its own number, complement and reference
        // point (900 against 45, for instance), so a printed address shows which of the two it
        // came from.
        venda = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idFilial, idPessoaCompra, idLogradouro, nnEndereco, "
                       "dsComplemento, dsPontoRef) VALUES (77, :c, :f, :p, :r, '900', 'Galpão 3', 'Ao lado do posto') "
                       "RETURNING idVenda",
                       {{"c", contrato}, {"f", filial}, {"p", comprador}, {"r", idLogradouro}});
        for (int item : {lapide, vaso})
            insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", venda}, {"i", item}});
    }

    int pessoa(const QString& nome, bool fisica) {
        return insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES (:n, :f) RETURNING idPessoa",
                      {{"n", nome}, {"f", fisica ? 1 : 0}});
    }
    int novoContrato(int codigo, int pessoaTitular) {
        return insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idLogradouro, nnEndereco, dsComplementoEndereco, "
                      "dsPontoRefEndereco, idFilial, idPlanoManutencao) "
                      "VALUES (:cd, :p, :r, '45', 'Casa 2', 'Em frente à praça', :f, :pl) RETURNING idContrato",
                      {{"cd", codigo}, {"p", pessoaTitular}, {"r", idLogradouro}, {"f", filial}, {"pl", plano}});
    }
    // A maintenance invoice of the contract, and a sale installment.
    int parcela(int idContrato, const QDate& vencimento, qint64 centavos) {
        // The reference is the month of the due date: 10 April 2025 gives 04/2025. The amount is
        // passed in cents, so 4890 stands for 48.90.
        return insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, idTipoFatura) "
                      "VALUES (:c, :r, :v, :valor, 10) RETURNING idFatura",
                      {{"c", idContrato}, {"r", vencimento.toString("MM/yyyy")}, {"v", QDateTime(vencimento, QTime(0, 0))},
                       {"valor", QVariant::fromValue(qrv::Money::fromCents(centavos))}});
    }
    // No idContrato is set on this invoice; its only link to the sale is the qrvFaturaVenda row,
    // so both inserts are needed.
    int parcelaDaVenda(const QDate& vencimento, qint64 centavos) {
        const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, idTipoFatura) "
                             "VALUES (:r, :v, :valor, 12) RETURNING idFatura",
                             {{"r", vencimento.toString("MM/yyyy")}, {"v", QDateTime(vencimento, QTime(0, 0))},
                              {"valor", QVariant::fromValue(qrv::Money::fromCents(centavos))}});
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", f}, {"v", venda}});
        return f;
    }
    // The invoice's slip made by the Bradesco route; its key.
    int geraBoleto(int idFatura, const QString& nome = "Maria José da Silva", const QString& documento = kCpfTitular,
                   bool fisica = true) {
        QString erro;
        // The defaults describe the contract holder; a slip for the buyer needs nome, documento
        // and fisica changed together. Street and number 45 stay the same for either. A failure is
        // reported with erro but does not stop the test.
        EXPECT_TRUE(qrv::boleto::GerarBoleto(2, idFatura, idLogradouro, fisica, nome, documento, "45", filial, "BOLETO ADM",
                                             erro))
            << erro.toStdString();
        // The highest key is the newest slip, which matters when one invoice has had several made.
        return valor("SELECT MAX(idBoleto) FROM braBoleto WHERE idFatura = :f", {{"f", idFatura}}).toInt();
    }
    // A column name cannot be a bound parameter, so it is spliced into the SQL and must be a
    // literal from the test.
    QString doBoleto(int idBoleto, const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM braBoleto WHERE idBoleto = :b").arg(coluna), {{"b", idBoleto}}).toString();
    }

    // Deleted with its contents when the fixture is destroyed.
    QTemporaryDir pasta;
    int impressos = 0;
    int filial = 0, plano = 0, titular = 0, contrato = 0, comprador = 0, venda = 0;

    // The counter rises before each use, giving pagina1, pagina2 and so on, so a second PDF read
    // in the same test does not reuse the first one's file names.
    teste::PdfLido le(const QString& pdf) { return teste::lePdf(pdf, pasta.filePath(QStringLiteral("pagina%1").arg(++impressos))); }
};
