-- Fixture server: the scoreboard, the "Accion" event, two teams with a ship each (seats with
-- their prompts, a teleporter, a bridge floor under a ceiling) and an arena floor at the
-- duel centre with a few blocks to walk against.
local Players = game:GetService("Players")
local Replicated = game:GetService("ReplicatedStorage")
local Teams = game:GetService("Teams")
local Config = require(Replicated:WaitForChild("Shared"):WaitForChild("Config"))

local accion = Instance.new("RemoteEvent")
accion.Name = "Accion"
accion.Parent = Replicated

local partida = Instance.new("Configuration")
partida.Name = "Partida"
partida:SetAttribute("Fase", "espera")
partida.Parent = Replicated

local function bloque(nombre, tam, marco, padre)
	local p = Instance.new("Part")
	p.Name = nombre
	p.Anchored = true
	p.Size = tam
	p.CFrame = marco
	p.Parent = padre
	return p
end

-- A disc: a cylinder whose axis (its X) stands upright.
local function disco(nombre, diametro, grueso, centro, padre)
	local p = bloque(nombre, Vector3.new(grueso, diametro, diametro), CFrame.new(centro) * CFrame.Angles(0, 0, math.pi / 2), padre)
	p.Shape = Enum.PartType.Cylinder
	return p
end

local arena = Instance.new("Folder")
arena.Name = "Arena"
local c = Config.Duelo.Centro
bloque("Suelo", Vector3.new(80, 2, 80), CFrame.new(c + Vector3.new(0, -1, 0)), arena) -- top at c.Y
bloque("Muro", Vector3.new(2, 10, 40), CFrame.new(c + Vector3.new(10, 5, 0)), arena) -- x 9..11
bloque("Escalon", Vector3.new(4, 1, 4), CFrame.new(c + Vector3.new(-10, 0.5, 0)), arena) -- top c.Y + 1
bloque("Repisa", Vector3.new(4, 3, 4), CFrame.new(c + Vector3.new(-10, 1.5, 10)), arena) -- top c.Y + 3
bloque("Viga", Vector3.new(6, 1, 6), CFrame.new(c + Vector3.new(0, 8.5, -10)), arena) -- bottom c.Y + 8
local fantasma = bloque("Fantasma", Vector3.new(4, 10, 4), CFrame.new(c + Vector3.new(10, 5, 20)), arena)
fantasma.Transparency = 1
local cortina = bloque("Cortina", Vector3.new(4, 10, 4), CFrame.new(c + Vector3.new(-10, 5, -20)), arena)
cortina.CanCollide = false
bloque("Lejano", Vector3.new(4, 40, 4), CFrame.new(c + Vector3.new(70, 0, 0)), arena) -- beyond 60 studs
arena.Parent = workspace

local naves = Instance.new("Folder")
naves.Name = "Naves"
local equipos = {}
for i, e in Config.Equipos do
	local team = Instance.new("Team")
	team.Name = e.nave
	team.Parent = Teams
	equipos[i] = team

	local nave = Instance.new("Model")
	nave.Name = e.nave
	local puente = Config.Puentes[i]
	disco("Piso", 60, 1, puente - Vector3.new(0, 0.5, 0), nave)
	disco("Techo", 68, 1, puente + Vector3.new(0, 18.5, 0), nave)
	for k, rol in Config.Roles do
		local asiento = Instance.new("Seat")
		asiento.Name = rol.id
		asiento.Anchored = true
		asiento.Size = Vector3.new(3, 0.6, 3)
		asiento.CFrame = CFrame.new(puente + Vector3.new(k * 8 - 16, 1.7, 12))
		asiento:SetAttribute("Rol", rol.id)
		local aviso = Instance.new("ProximityPrompt")
		aviso.ActionText = "Sentarse"
		aviso.ObjectText = rol.icono .. " " .. rol.nombre
		aviso.Parent = asiento
		asiento.Parent = nave
		aviso.Triggered:Connect(function(j)
			local h = j.Character and j.Character:FindFirstChildOfClass("Humanoid")
			if h and asiento.Occupant == nil and j.Team == team then
				asiento:Sit(h)
			end
		end)
		local anterior = nil
		asiento:GetPropertyChangedSignal("Occupant"):Connect(function()
			if anterior then
				anterior:SetAttribute("Lider", nil)
			end
			local h = asiento.Occupant
			anterior = h and Players:GetPlayerFromCharacter(h.Parent)
			if anterior then
				anterior:SetAttribute("Lider", rol.id == "Capitan")
			end
		end)
	end
	local poste = bloque("Poste", Vector3.new(1, 4, 1), CFrame.new(puente + Vector3.new(14, 2, 22)), nave)
	local salto = Instance.new("ProximityPrompt")
	salto.ActionText = "Pasar a la otra nave"
	salto.ObjectText = "Teletransporte"
	salto.Parent = poste
	salto.Triggered:Connect(function(j)
		j.Team = if j.Team == equipos[1] then equipos[2] else equipos[1]
	end)
	nave.Parent = naves
end
naves.Parent = workspace

Players.PlayerAdded:Connect(function(j)
	local n1, n2 = 0, 0
	for _, otro in Players:GetPlayers() do
		if otro ~= j and otro.Team == equipos[1] then
			n1 += 1
		elseif otro ~= j and otro.Team == equipos[2] then
			n2 += 1
		end
	end
	j.Team = if n2 < n1 then equipos[2] else equipos[1]
	j.Neutral = false
	j:LoadCharacterAsync()
end)

accion.OnServerEvent:Connect(function(j, que, destino)
	if que == "depurar" and Config.Depurar then
		partida:SetAttribute("Fase", destino)
	end
end)
