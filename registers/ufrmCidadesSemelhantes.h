#pragma once
// "Cidades Semelhantes": the cities of the state whose names look like the one being registered.
#include "registers/ufrmNomesSemelhantes.h"

class TfrmCidadesSemelhantes : public TfrmNomesSemelhantes {
    Q_OBJECT
public:
    explicit TfrmCidadesSemelhantes(QWidget* parent = nullptr);
    QString nmCidade, nmEstado, sgEstado;
    int& idCidade = Resultado;

protected:
    QString NomeProcurado() const override { return nmCidade; }
    QStringList NomesDosPais() const override { return {nmEstado, sgEstado}; }
};
