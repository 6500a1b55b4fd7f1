-- The server's start-up: the arena, both robots and ships, the crews and their seats, the
-- people who come and go, and the routing of every request into the match.
local Players = game:GetService("Players")
local Teams = game:GetService("Teams")
local RS = game:GetService("ReplicatedStorage")
local RunService = game:GetService("RunService")
local Compartido = RS:WaitForChild("Shared")
local Servidor = script.Parent

local Config = require(Compartido:WaitForChild("Config"))
local Robot = require(Compartido:WaitForChild("Robot"))
local Escenario = require(Servidor:WaitForChild("Escenario"))
local Mando = require(Servidor:WaitForChild("Mando"))
local Tripulacion = require(Servidor:WaitForChild("Tripulacion"))
local Nave = require(Servidor:WaitForChild("Nave"))
local Partida = require(Servidor:WaitForChild("Partida"))

Players.CharacterAutoLoads = false

local accion = Instance.new("RemoteEvent")
accion.Name = "Accion"
accion.Parent = RS

local function avisar(...)
	accion:FireAllClients(...)
end

local function avisarA(jugador, ...)
	accion:FireClient(jugador, ...)
end

Escenario.construir(workspace)

local carpetaRobots = Instance.new("Folder")
carpetaRobots.Name = "Robots"
local carpetaNaves = Instance.new("Folder")
carpetaNaves.Name = "Naves"

local bandos = {}
local porTeam = {}

local function humanoVivo(jugador)
	local personaje = jugador.Character
	local h = personaje and personaje:FindFirstChildOfClass("Humanoid")
	if h == nil or h.Health <= 0 or personaje.Parent == nil then
		return nil
	end
	return h
end

local function cuantos(team, menos)
	local n = 0
	for _, p in Players:GetPlayers() do
		if p.Team == team and p ~= menos then
			n += 1
		end
	end
	return n
end

-- Seats: each seat's occupant drives the crew; a tied leader thrown out is put back next step.
local function conectarAsientos(b)
	for _, rol in Config.Roles do
		local asiento = b.nave.asientos[rol.id]
		local aviso = asiento:FindFirstChildOfClass("ProximityPrompt")
		local antes = nil

		local function volver(quien)
			local h = humanoVivo(quien)
			if quien.Parent ~= nil and h ~= nil and h.SeatPart == nil and asiento.Occupant == nil then
				asiento:Sit(h)
			end
		end

		asiento:GetPropertyChangedSignal("Occupant"):Connect(function()
			local h = asiento.Occupant
			local nuevo = h and Players:GetPlayerFromCharacter(h.Parent) or nil
			local crew = b.tripulacion
			if antes ~= nil and antes ~= nuevo and crew.puestos[antes] == rol.id and not crew.fuera[antes] then
				if not crew:levantar(antes) then
					local quien = antes
					task.defer(volver, quien)
					return
				end
			end
			antes = nuevo
			if nuevo ~= nil then
				crew:sentar(nuevo, rol.id)
			end
			if aviso then
				aviso.Enabled = asiento.Occupant == nil and asiento.Disabled ~= true
			end
		end)

		if aviso then
			aviso.Triggered:Connect(function(jugador)
				local h = humanoVivo(jugador)
				-- Someone already seated is refused: a tied leader would hop between seats.
				if h == nil or h.SeatPart ~= nil or asiento.Occupant ~= nil or jugador.Team ~= b.team then
					return
				end
				asiento:Sit(h)
			end)
		end
	end
end

for i = 1, 2 do
	local equipo = Config.Equipos[i]
	local mira = CFrame.Angles(0, equipo.lado > 0 and 0 or math.pi, 0)
	local base = mira * CFrame.new(0, 0, Config.Robot.Inicio)
	local modelo = Robot.construir(carpetaRobots, equipo, base)

	local punto = mira * Vector3.new(Config.Nave.X, Config.Nave.Y, Config.Nave.Z)
	local baseNave = CFrame.lookAt(punto, Vector3.new(0, Config.Nave.Y, 0))
	local nave = Nave.construir(carpetaNaves, equipo, baseNave)

	local team = Instance.new("Team")
	team.Name = equipo.nave
	team.TeamColor = BrickColor.new(equipo.marca)
	team.AutoAssignable = false
	team.Parent = Teams

	local robot = Mando.nuevo(modelo, base, i)
	local b = { numero = i, equipo = equipo, team = team, robot = robot, nave = nave }
	b.tripulacion = Tripulacion.nueva(function(rol, persona)
		modelo:SetAttribute("Rol" .. rol, persona and persona.UserId or nil)
		if persona == nil then
			Mando.soltar(robot, rol)
		end
		if rol == "Piloto" then
			robot.avance, robot.lado = 0, 0
		end
	end)
	modelo:GetAttributeChangedSignal("Orden"):Connect(function()
		local orden = Config.Ordenes[modelo:GetAttribute("Orden")]
		if orden then
			nave.orden.Text = orden.texto
		end
	end)
	conectarAsientos(b)
	bandos[i] = b
	porTeam[team] = b
end

carpetaRobots.Parent = workspace
carpetaNaves.Parent = workspace
Partida.iniciar(bandos, avisar, avisarA)

-- Avatars appear only once a person has a ship, at its entrance; an old one never stays behind.
local function cargar(jugador)
	local b = porTeam[jugador.Team]
	if jugador.Parent == nil or b == nil then
		return
	end
	local viejo = jugador.Character
	if viejo ~= nil then
		local h = viejo:FindFirstChildOfClass("Humanoid")
		if h and h.SeatPart then
			h.SeatPart:Levantar()
		end
		jugador.Character = nil
		viejo:Destroy()
	end
	jugador:LoadCharacterAsync()
	local raiz = jugador.Character and jugador.Character:FindFirstChild("HumanoidRootPart")
	if raiz then
		raiz.CFrame = b.nave.entrada
	end
end

local function alEntrar(jugador)
	if porTeam[jugador.Team] == nil then
		local t1, t2 = bandos[1].team, bandos[2].team
		jugador.Team = cuantos(t2, jugador) < cuantos(t1, jugador) and t2 or t1
	end
	jugador.Neutral = false
	jugador.CharacterAdded:Connect(function(personaje)
		local h = personaje:FindFirstChildOfClass("Humanoid")
		if h == nil then
			return
		end
		h.Died:Connect(function()
			task.wait(3)
			if jugador.Parent ~= nil and jugador.Character == personaje then
				cargar(jugador)
			end
		end)
	end)
	cargar(jugador)
end

local function alSalir(jugador)
	for _, b in bandos do
		b.tripulacion.fuera[jugador] = nil
		b.tripulacion:levantar(jugador, true)
	end
	local personaje = jugador.Character
	if personaje ~= nil then
		local h = personaje:FindFirstChildOfClass("Humanoid")
		if h and h.SeatPart then
			h.SeatPart:Levantar()
		end
		jugador.Character = nil
		personaje:Destroy()
	end
	Partida.olvidar(jugador)
end

for _, jugador in Players:GetPlayers() do
	alEntrar(jugador)
end
Players.PlayerAdded:Connect(alEntrar)
Players.PlayerRemoving:Connect(alSalir)

-- The teleporter to the other ship.
for _, b in bandos do
	b.nave.cambiar.Triggered:Connect(function(jugador)
		local h = humanoVivo(jugador)
		if jugador.Team ~= b.team or h == nil or h.SeatPart ~= nil then
			return
		end
		-- Someone a crew still counts (a leader standing on the bridge or away duelling) stays.
		for _, equipo in bandos do
			if equipo.tripulacion.puestos[jugador] ~= nil then
				return
			end
		end
		local otro = bandos[3 - b.numero]
		if cuantos(otro.team) > cuantos(b.team, jugador) then
			avisarA(jugador, "aviso", "La otra nave ya tiene más tripulación")
			return
		end
		if not b.tripulacion:levantar(jugador) then
			return
		end
		jugador.Team = otro.team
		local raiz = jugador.Character and jugador.Character:FindFirstChild("HumanoidRootPart")
		if raiz then
			raiz.CFrame = otro.nave.entrada
		end
	end)
end

accion.OnServerEvent:Connect(function(jugador, nombre, a, b, c, d)
	local _, aviso = Partida.recibir(jugador, nombre, a, b, c, d)
	if aviso ~= nil then
		avisarA(jugador, "aviso", aviso)
	end
end)

RunService.Heartbeat:Connect(function(dt)
	Partida.paso(dt)
end)
