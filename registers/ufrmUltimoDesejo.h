#pragma once
// "Últimos Desejos": the answers of a saved person to ten questions about the funeral (music,
// clothes, who should attend, ...), one row of tbgUltimoDesejo per person. The opener sets idPessoa
// and the name in lblNmPessoa and shows it modally; "Salvar" inserts or updates the row and closes.
#include "app/windows/ufrmSimples.h"
#include "platform/db/StoredProc.h"

#include <QLabel>
#include <QVariant>
#include <memory>

namespace Ui {
class TfrmUltimoDesejo;
}

class TfrmUltimoDesejo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmUltimoDesejo(QWidget* parent = nullptr);
    ~TfrmUltimoDesejo() override;

    int idPessoa = 0;
    QLabel* lblNmPessoa;

protected:
    void FormShow() override;

private:
    void montaUltimoDesejo();
    void btnSalvarClick();

    std::unique_ptr<Ui::TfrmUltimoDesejo> ui;
    qrv::db::StoredProc SPI;
    qrv::db::StoredProc SPU;
    // The row as read at show: whether there is one, and what the save keeps of it.
    bool m_temLinha = false;
    QVariant m_dtRegistro, m_dtAviso, m_nmPessoaAvisada;
};
