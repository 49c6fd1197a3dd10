#pragma once
// The base of the invoice correction windows (reversal, deletion, waiver, value and reference change,
// retroactive write-off): a header with the picked contract's code, holder and branch, the list of
// the contract's or sale's invoices with tick boxes, "&Marcar / Desmarcar todos", "&Outro Contrato"
// (the contract and sale locator) and one action over the ticked rows, run as one transaction.
//
// A window derived from it binds its controls with Liga after its setupUi and writes MontaFaturas
// (its own read, filled with AdicionaFatura).
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

class TfrmCorrecaoDeFaturasPai : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCorrecaoDeFaturasPai(QWidget* parent = nullptr);
    ~TfrmCorrecaoDeFaturasPai() override;

    // The picked contract and sale, as the locator returned them.
    int idContrato = 0;
    int idVenda = 0;
    // The invoices are a contract's maintenance installments (kind "Manutenção"), else a sale's.
    bool pesquisaManutencao = true;

    QTreeWidget* LsvFaturas = nullptr;
    QCheckBox* ChbMarcaDesmarcaTodos = nullptr;
    QPushButton* BtnOutroContrato = nullptr;
    QLabel* lblContrato = nullptr;
    QLabel* lblTitular = nullptr;
    QLabel* lblFilial = nullptr;

    // "Outro Contrato": the locator; on OK the header and list are read for the pick; on Cancel the
    // header and the list are emptied. True when a contract or sale was picked.
    bool BtnOutroContratoClick();

protected:
    void Liga(QTreeWidget* lista, QCheckBox* marcaTodos, QPushButton* outroContrato, QLabel* contrato,
              QLabel* titular, QLabel* filial);
    // Moves to the frame's top left corner and, unless LocalizaAoMostrar is off, runs "Outro Contrato".
    void FormShow() override;
    bool LocalizaAoMostrar = true;

    // The header of the picked contract or sale (an empty header when the sale has no contract).
    void MontaQry();
    // Reads the window's invoices and fills the list.
    virtual void MontaFaturas() = 0;
    // Runs at the end of "Outro Contrato", whether a contract or sale was picked or not.
    virtual void DepoisDeOutroContrato() {}

    // The invoice source of the pick, aliased F, with the conditions that tie it to the picked
    // contract (maintenance: the booklet chain to qrvContrato C) or sale (qrvFaturaVenda and
    // qrvVenda V, the sale's contract C left-joined, or inner-joined with `vendaComContrato`), for
    // `SELECT <columns> <Origem> AND <state> ORDER BY ...`; `juncoes` are further joins of the read.
    // Binds :contrato or :venda on `q`.
    QString OrigemDasFaturas(qrv::db::Query& q, const QString& juncoes = {}, bool vendaComContrato = false) const;

    // A row with the common columns of the invoice read by `q` (idFatura, cdReferencia, dtVencimento,
    // dtPago, vlFatura, vlPago, idAcordo) and then `extras`; row data = the invoice key.
    QTreeWidgetItem* AdicionaFatura(const qrv::db::Query& q, const QStringList& extras = {});
    // Clears the list (and what derived windows keep per row).
    virtual void LimpaFaturas();

    // The reference and due date of a row, as messages name the invoice.
    static QString DescreveFatura(const QTreeWidgetItem& linha);

    // Runs `acao` on every ticked row, first to last, in one transaction on the data module's
    // connection. `acao` returns the @Retorno of what it ran; -1 stops the run: everything is rolled
    // back and `recusa` is shown with the invoice. An exception rolls back as well and shows its text
    // with the invoice. True when committed.
    bool AplicaNasMarcadas(const std::function<int(QTreeWidgetItem&)>& acao, const QString& recusa);
    // Shows `texto` when a run of AplicaNasMarcadas left nothing: "Nenhuma fatura foi alterada.".
    QString m_nadaGravado = QStringLiteral("Nenhuma fatura foi alterada.");

    qrv::db::Query Qry;
    qrv::db::Query qryFaturas;

private:
    void ChbMarcaDesmarcaTodosClick();
    bool eventFilter(QObject* obj, QEvent* event) override;
};
