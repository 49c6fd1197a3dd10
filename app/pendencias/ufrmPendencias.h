#pragma once
// The seven windows of pending acceptances, one per notice type (1, 2, 3, 4, 5, 6 and 8), each a
// TfrmPendencia over the description of its class.
#include "app/pendencias/ufrmPendencia.h"

#include <memory>

class TfrmPendenciaTransferenciaEstoque : public TfrmPendencia {
    Q_OBJECT
public:
    explicit TfrmPendenciaTransferenciaEstoque(QWidget* parent = nullptr);
};

class TfrmPendenciaTransferenciaVeiculo : public TfrmPendencia {
    Q_OBJECT
public:
    explicit TfrmPendenciaTransferenciaVeiculo(QWidget* parent = nullptr);
};

class TfrmPendenciaTransferenciaPatrimonio : public TfrmPendencia {
    Q_OBJECT
public:
    explicit TfrmPendenciaTransferenciaPatrimonio(QWidget* parent = nullptr);
};

class TfrmPendenciaTransferenciaFardamento : public TfrmPendencia {
    Q_OBJECT
public:
    explicit TfrmPendenciaTransferenciaFardamento(QWidget* parent = nullptr);
};

class TfrmPendenciaBaixaItensOS : public TfrmPendencia {
    Q_OBJECT
public:
    explicit TfrmPendenciaBaixaItensOS(QWidget* parent = nullptr);
};

class TfrmPendenciaOSAbertas : public TfrmPendencia {
    Q_OBJECT
public:
    explicit TfrmPendenciaOSAbertas(QWidget* parent = nullptr);
};

class TfrmPendenciapedidoFloricultura : public TfrmPendencia {
    Q_OBJECT
public:
    explicit TfrmPendenciapedidoFloricultura(QWidget* parent = nullptr);
};

// A new window of the notice type; nullptr for a type this program does not show (7 and others).
namespace qrv::pendencias {
std::unique_ptr<TfrmPendencia> CriaJanelaDePendencia(int tipoAviso);
}
