-- Techniques of the six robot types, the extras of a connecting punch, pushes, the javelin in
-- flight and slams into the ring wall.
local Tecnicas = {}

local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Zevozuv = require(Compartido:WaitForChild("Zevozuv"))
local Mando = require(script.Parent:WaitForChild("Mando"))

local sqrt, sin, cos = math.sqrt, math.sin, math.cos

local azar = Random.new()

-- Sends an event to every client: avisar(nombre, ...).
local avisar = function(...) end

local function ahora()
	return workspace:GetServerTimeNow()
end

-- Keeps the sender of events and hands the controller its technique hook.
function Tecnicas.iniciar(enviar)
	avisar = enviar or function(...) end
	Mando.alTecnica = Tecnicas.usar
end

local function alcanceBase(r)
	return Config.Robot.Alcance * r.escala
end

-- Whether blows on this robot count: a practice robot only walks and punches the air.
local function afecta(rival)
	return rival ~= nil and not rival.practica
end

-- Sparks a quarter of the way from the rival to the attacker.
local function chispas(r, rival, tamano)
	local x = rival.x + (r.x - rival.x) * 0.25
	local z = rival.z + (r.z - rival.z) * 0.25
	avisar("impacto", 0, Vector3.new(x, 78 * r.escala, z), tamano)
end

local function brazoAlAzar(rival, cuanto)
	local id = if azar:NextNumber() < 0.5 then "brazoI" else "brazoD"
	if Mando.averiar(rival, id, cuanto) then
		avisar("rota", rival.numero, id)
	end
end

-- Pushes the rival away from r along the line between them at `fuerza` (negative pulls it
-- in), less the part its type resists.
function Tecnicas.empujar(r, rival, fuerza)
	if not afecta(rival) then
		return
	end
	local dx, dz = rival.x - r.x, rival.z - r.z
	local d = sqrt(dx * dx + dz * dz)
	local ux, uz
	if d > 1e-6 then
		ux, uz = dx / d, dz / d
	else
		ux, uz = -sin(r.giro), -cos(r.giro) -- on top of each other: along r's front
	end
	local v = fuerza * (1 - (rival.zelan.firme or 0))
	rival.ex, rival.ez = ux * v, uz * v
end

-- Extras of a punch that connected (a result of Mando.avanzar).
function Tecnicas.conectar(r, rival, golpe)
	if not afecta(rival) then
		return
	end
	local ataque = golpe.ataque
	if ataque.empuja then
		Tecnicas.empujar(r, rival, ataque.empuja)
	end
	if ataque.jala then
		Tecnicas.empujar(r, rival, -ataque.jala)
	end
	if ataque.parte then
		brazoAlAzar(rival, ataque.parte)
	end
	if not ataque.tiros then
		local tamano = if golpe.demoledor then 46 elseif ataque.recarga > 1.4 then 30 else 22
		chispas(r, rival, tamano)
	end
end

-- A charge straight ahead.
local function carga(r, segundos, rapidez)
	r.impulso = ahora() + segundos
	r.vImpulso = rapidez
end

local function cerca(r, rival, alcance)
	return afecta(rival) and Mando.distancia(r, rival) <= alcance
end

local function tajo(r, rival, tec)
	if cerca(r, rival, 1.35 * alcanceBase(r)) then
		Mando.herir(rival, r, tec.dano)
		brazoAlAzar(rival, 8)
		chispas(r, rival, 30)
	end
end

-- Each type's steps at fixed seconds after the start.
local PASOS = {
	espada = {
		{ 0.05, function(r)
			carga(r, 0.5, 260)
		end },
		{ 0.55, tajo },
		{ 0.85, tajo },
		{ 1.2, tajo },
	},
	sumo = {
		{ 0.25, function(r)
			carga(r, 0.7, 210)
		end },
		{ 0.95, function(r, rival, tec)
			if cerca(r, rival, 1.3 * alcanceBase(r)) then
				Mando.herir(rival, r, tec.dano)
				Mando.efecto(rival, "aturdido", 0.6)
				Tecnicas.empujar(r, rival, 330)
				chispas(r, rival, 46)
			end
		end },
	},
	lanza = {
		{ 0.6, function(r, rival)
			avisar("jabalina", r.numero)
			r.jabalina = ahora() + Mando.distancia(r, rival) / 420
		end },
	},
	metralleta = {},
	iman = {
		{ 0.5, function(r, rival, tec)
			if cerca(r, rival, tec.alcance) then
				avisar("magnetismo", r.numero)
				Tecnicas.empujar(r, rival, -340)
				Mando.herir(rival, r, tec.dano * 0.4)
				rival.bateria = 0
				rival.modelo:SetAttribute("Escudo", false)
				rival.salva = nil
				Mando.efecto(rival, "apagado", tec.apaga)
			end
		end },
		{ 1.1, function(r, rival, tec)
			if cerca(r, rival, 0.75 * tec.alcance) then
				Mando.herir(rival, r, tec.dano * 0.6)
				Mando.efecto(rival, "aturdido", tec.aturde)
				chispas(r, rival, 40)
			end
		end },
	},
	condor = {
		{ 0.15, function(r)
			local t = ahora()
			r.salto = { inicio = t, fin = t + 1.05, x = r.x, z = r.z }
			r.modelo:SetAttribute("Salto", t)
		end },
		{ 1.25, function(r, rival, tec)
			avisar("pisoton", Vector3.new(r.x, 0, r.z), 70, r.numero)
			if cerca(r, rival, alcanceBase(r)) then
				Mando.herir(rival, r, tec.dano)
				Mando.efecto(rival, "aturdido", tec.aturde)
				chispas(r, rival, 46)
			end
		end },
	},
}
do
	local golpes = Zevozuv.PorId.metralleta.tecnica.golpes
	for i = 1, golpes do
		table.insert(PASOS.metralleta, { 0.3 + (i - 1) * 0.22, function(r, rival, tec)
			local pega = cerca(r, rival, tec.alcance)
			if pega then
				Mando.herir(rival, r, tec.dano)
			end
			avisar("balas", r.numero, "I", 2, pega)
			avisar("balas", r.numero, "D", 2, pega)
		end })
	end
end

local PIDEN_PIERNAS = { espada = true, sumo = true, condor = true }

-- Starts r's technique against `rival`; true when it started.
function Tecnicas.usar(r, rival)
	local tec = r.zelan.tecnica
	local t = ahora()
	if not rival or t < r.listaTecnica or r.tecnica or r.salto or Mando.con(r, "aturdido") then
		return false
	end
	if not r.practica and Mando.distancia(r, rival) > tec.alcance then
		return false
	end
	if PIDEN_PIERNAS[r.zelan.id] and r.rotas.piernas then
		return false
	end
	r.listaTecnica = t + tec.recarga
	r.modelo:SetAttribute("ListaTecnica", r.listaTecnica)
	if r.golpe and r.golpe.ataque.avanza then
		r.impulso = nil
	end
	r.golpe = nil
	r.modelo:SetAttribute("Tecnica", t)
	r.tecnica = { inicio = t, paso = 1 }
	avisar("tecnica", r.numero, r.zelan.numero)
	return true
end

-- Every server step, after Mando.avanzar: the running technique, a landing javelin and a slam
-- into the wall.
function Tecnicas.paso(r, rival)
	local t = ahora()
	local corre = r.tecnica
	if corre then
		if Mando.con(r, "aturdido") and not r.salto then
			-- A stun cancels the technique and its charge, unless the robot is in the air.
			r.tecnica = nil
			r.impulso = nil
		else
			local tec = r.zelan.tecnica
			local pasos = PASOS[r.zelan.id]
			local s = t - corre.inicio
			while pasos[corre.paso] and s >= pasos[corre.paso][1] do
				local p = pasos[corre.paso]
				corre.paso += 1
				if rival then
					p[2](r, rival, tec)
				end
			end
			if s >= tec.dura then
				r.tecnica = nil
			end
		end
	end

	if r.jabalina and t >= r.jabalina then
		r.jabalina = nil
		if afecta(rival) then
			local tec = r.zelan.tecnica
			Mando.herir(rival, r, tec.dano)
			if tec.parte and Mando.averiar(rival, "piernas", tec.parte) then
				avisar("rota", rival.numero, "piernas")
			end
			Mando.efecto(rival, "clavado", tec.lento or 0)
			chispas(r, rival, 40)
		end
	end

	if r.muro then
		r.muro = false
		if not r.practica and t >= r.otroMuro then
			local muro = Zevozuv.Muro
			r.otroMuro = t + muro.cada
			Mando.herir(r, rival, muro.dano)
			Mando.efecto(r, "aturdido", muro.aturde)
			avisar("muro", Vector3.new(r.x, 50 * r.escala, r.z))
		end
	end
end

return Tecnicas
