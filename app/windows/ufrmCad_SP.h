#pragma once
// TfrmCad_SP: the register window of one table written through stored procedures. The list, search,
// save, delete and picker rules and the nine steps a register fills in are those of TfrmCad_SPComum;
// this window keeps the register's form on the data page tbsDados, which is enabled only while a
// record is being inserted or altered.
#include "app/windows/ufrmCad_SPComum.h"

class TfrmCad_SP : public TfrmCad_SPComum {
    Q_OBJECT
public:
    explicit TfrmCad_SP(QWidget* parent = nullptr);

protected:
    QWidget* AreaDosDados() const override { return tbsDados; }
    // i: enabled and emptied; u: enabled and filled; otherwise read-only and filled. Foco when enabled.
    void MostraDados() override;
    void Visualizacao() override;
};
