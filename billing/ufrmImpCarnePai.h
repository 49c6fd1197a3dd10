#pragma once
// What the two booklet prints share ("Impressão de Carnê de Manutenção" and "... de Venda"): the
// month range with its checks, the delivery-protocol choice and its note (Obs), the message panel
// with the standard or personalised coupon messages, the report with its protocol band "Header1",
// preview or direct print, and the contract history row. Each window builds its controls from its
// .ui file; DefineControles finds the shared ones by the names both forms give them.
#include "app/windows/ufrmSimples.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ProtocoloDoCarne.h"
#include "platform/report/Report.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qrv::faturas {
// Centres a booklet print window over the main window's client area.
void CentraSobreAJanelaPrincipal(QWidget& janela);
// True when printing the contract's booklet of the period may go on: none of its invoices went to
// the print shop, or the user answered Yes to printing again.
bool PodeReimprimirDaGrafica(const QString& cdContrato, const PeriodoDoCarne& periodo);
}  // namespace qrv::faturas

class TfrmImpCarnePai : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpCarnePai(QWidget* parent = nullptr);
    ~TfrmImpCarnePai() override;

    QLineEdit* edtRefInicial = nullptr;
    QLineEdit* edtRefFinal = nullptr;
    QComboBox* cbbProtocolo = nullptr;
    QWidget* pnlMensagens = nullptr;
    QLabel* lblMensagensDoCarne = nullptr;
    QRadioButton* rdbMensagensPadrao = nullptr;
    QRadioButton* rdbMensagensPersonalizadas = nullptr;
    QLineEdit* edtMsg[4] = {};
    QPushButton* btnMensagens = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnVisualizar = nullptr;

    // The protocol note typed when a protocol type was chosen.
    QString Obs;
    // The booklet as last printed (data sets "Carne" and "Protocolo").
    qrv::report::Report frxReport;

    // The program's name and version as the coupons print them.
    static QString CopyrightDoCarne();

    // Preview (true) or straight to the printer (false).
    virtual void ImprimeCarne(bool Visualiza) = 0;
    void AlternaPainelMensagens(bool mostra);
    void MontaProtocolo();
    void cbbProtocoloClick();

protected:
    // Finds the shared controls (after setupUi) and connects them. `codigo` is the contract or sale
    // edit, focused on show.
    void DefineControles(QLineEdit* codigo);
    void FormShow() override;
    // Writes the default references unless the opener's stay (step of each window's show).
    virtual void ReferenciasPadrao() = 0;
    void ReferenciasDoServidor();

    // The two month checks and their order, each refusal with its message and focus; fills `periodo`.
    bool ReferenciasValidas(qrv::faturas::PeriodoDoCarne& periodo);
    qrv::faturas::MensagensDoCarne Mensagens() const;
    // The layout with its rows, the protocol band shown and filled for `alvo` when a protocol type is
    // chosen (`alvo` empty: no protocol can be written), shown or printed.
    void Imprime(const QString& layout, std::shared_ptr<qrv::report::MemoryDataSet> linhas, bool venda,
                 const qrv::faturas::AlvoDoProtocolo& alvo, const qrv::faturas::PeriodoDoCarne& periodo, bool Visualiza);
    // The history row of the printed booklet's contract (none without rows or without contract).
    void InsertHistoricoContrato(const qrv::report::MemoryDataSet& linhas, bool venda);
    void Recusa(const QString& mensagem, QWidget* foco);

private:
    QLineEdit* m_codigo = nullptr;
    int m_alturaCurta = 0;
};
