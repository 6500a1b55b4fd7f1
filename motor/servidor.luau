-- A room's world on the room server: the server rules in a world of their own, replicated to
-- every person of the room. The room thread drives it through the table S.
local entorno = getfenv()
local W = compilar("motor/mundo", entorno)()
ponerMetaVector(W.metaVector)
local R = compilar("motor/red", entorno)()
R.iniciar(W, "servidor")

local Jugadores = W.servicio("Players")
local Replicado = W.servicio("ReplicatedStorage")

W.correr("reglas/server/main.server", W.servidor)
local Config = W.requerir(W.compartido:WaitForChild("Config"))
Config.Depurar = DEPURAR == true
-- The world the rules built reaches each person through its snapshot, not as records.
R.numerarTodo()

local S = {}
S.W = W
S.R = R

local function persona(id)
	for _, j in Jugadores.hijos do
		if j.clase == "Player" and j.pr.UserId == id then
			return j
		end
	end
	return nil
end

-- A person enters: its Player, the rules' welcome, and the whole world for it.
function S.entrar(id, nombre)
	local j = W.nuevo("Player")
	j.UserId = id
	j.DisplayName = nombre
	j.Name = nombre
	j.Parent = Jugadores
	Jugadores.PlayerAdded:fire(j)
	return R.foto()
end

function S.salir(id)
	local j = persona(id)
	if not j then
		return
	end
	Jugadores.PlayerRemoving:fire(j)
	local c = j.pr.Character
	if c then
		c:Destroy()
	end
	j:Destroy()
end

-- As recibirServidor: the records applied and, when `maximo` stopped it, where to go on.
function S.recibir(id, datos, desde, maximo)
	local j = persona(id)
	if not j then
		return 0, nil
	end
	return R.recibirServidor(j, datos, desde, maximo)
end

-- One step of the room: the batch for everyone and each person's own batch, by UserId.
function S.paso(dt)
	W.paso(dt)
	return R.volcarServidor()
end

function S.gente()
	return #Jugadores.hijos
end

function S.fase()
	local partida = Replicado:FindFirstChild("Partida")
	local f = partida and partida:GetAttribute("Fase")
	if f == nil then
		return "?"
	end
	return tostring(f)
end

return S
