-- Fixture client: the camera module, the engine's player module and a render step.
local Players = game:GetService("Players")
local RunService = game:GetService("RunService")

local Camara = require(script.Parent:WaitForChild("Camara"))
local Gigante = require(script.Parent:WaitForChild("Gigante"))
Gigante.construir(workspace)

local jugador = Players.LocalPlayer
local controles = require(jugador:WaitForChild("PlayerScripts"):WaitForChild("PlayerModule")):GetControls()

RunService:BindToRenderStep("camara", 200, function(dt)
	-- What the rules read as movement, kept where the tests can see it.
	jugador:SetAttribute("Mover", controles:GetMoveVector())
	Camara.actualizar(dt, nil)
end)
